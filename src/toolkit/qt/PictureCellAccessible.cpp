#include "PictureCellAccessible.h"

#include "CellGrid.h"
#include "PictureCell.h"

namespace quorvane {

PictureCellAccessible::PictureCellAccessible(PictureCell* cell)
    : QAccessibleWidget(cell, QAccessible::Button) {}

QAccessibleInterface* PictureCellAccessible::Create(const QString& className, QObject* object) {
    if (className != QLatin1String(PictureCell::staticMetaObject.className())) return nullptr;
    auto* cell = qobject_cast<PictureCell*>(object);
    return cell ? new PictureCellAccessible(cell) : nullptr;
}

QString PictureCellAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Description) {
        if (auto* grid = qobject_cast<CellGrid*>(cell()->parentWidget());
            grid && !grid->status().isEmpty())
            return grid->status();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State PictureCellAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    state.focused = cell()->hasKeyboardFocus();
    return state;
}

QStringList PictureCellAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

void PictureCellAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        cell()->press();
    else if (actionName == setFocusAction())
        emit cell()->focusRequested();
}

QStringList PictureCellAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Return")};
    return {};
}

PictureCell* PictureCellAccessible::cell() const { return static_cast<PictureCell*>(widget()); }

}  // namespace quorvane
