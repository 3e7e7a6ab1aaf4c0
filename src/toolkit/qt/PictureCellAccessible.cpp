/*
 * Presents a picture cell as a button whose focus is the mark set by the grid, and turns requested
 * actions into the cell's own press or a signal to the grid.
 */
#include "PictureCellAccessible.h"

#include "PictureCell.h"

namespace quorvane {

PictureCellAccessible::PictureCellAccessible(PictureCell* cell)
    : QAccessibleWidget(cell, QAccessible::Button) {}

QAccessibleInterface* PictureCellAccessible::Create(const QString& className, QObject* object) {
    if (className != QLatin1String(PictureCell::staticMetaObject.className())) return nullptr;
    auto* cell = qobject_cast<PictureCell*>(object);
    return cell ? new PictureCellAccessible(cell) : nullptr;
}

QAccessible::State PictureCellAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The grid gives its cells no focus policy, so the base class would not report them as
    // focusable.
    state.focusable = true;
    state.focused = cell()->hasKeyboardFocus();
    return state;
}

QStringList PictureCellAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

// A press on a disabled cell does nothing, as press() checks that itself; other action names are
// ignored.
void PictureCellAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        cell()->press();
    else if (actionName == setFocusAction())
        emit cell()->focusRequested();
}

PictureCell* PictureCellAccessible::cell() const { return static_cast<PictureCell*>(widget()); }

}  // namespace quorvane
