/*
 * Presents the grid as a group that hands its focus on to the current cell, so that state() and
 * focusChild() together report one focused object.
 */
#include "CellGridAccessible.h"

#include "CellGrid.h"
#include "PictureCell.h"

namespace quorvane {

CellGridAccessible::CellGridAccessible(CellGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Grouping) {}

QAccessibleInterface* CellGridAccessible::Create(const QString& className, QObject* object) {
    // Null for other classes lets Qt go on to ask the other factories.
    if (className != QLatin1String(CellGrid::staticMetaObject.className())) return nullptr;
    auto* grid = qobject_cast<CellGrid*>(object);
    return grid ? new CellGridAccessible(grid) : nullptr;
}

QString CellGridAccessible::text(QAccessible::Text t) const {
    // An empty status falls back to the widget's ordinary description.
    if (t == QAccessible::Description && !grid()->status().isEmpty()) return grid()->status();
    return QAccessibleWidget::text(t);
}

QAccessible::State CellGridAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The keyboard focus is shown on a cell; only that cell counts as focused.
    if (grid()->currentCell()) state.focused = false;
    return state;
}

QAccessibleInterface* CellGridAccessible::focusChild() const {
    // Without the focus or without cells there is no cell to name, so the base class answers.
    if (!grid()->hasFocus() || !grid()->currentCell()) return QAccessibleWidget::focusChild();
    return QAccessible::queryAccessibleInterface(grid()->currentCell());
}

CellGrid* CellGridAccessible::grid() const { return static_cast<CellGrid*>(widget()); }

}  // namespace quorvane
