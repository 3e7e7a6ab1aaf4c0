#pragma once

#include <QAccessibleWidget>

namespace quorvane {

class CellGrid;

// A cell grid as assistive technology sees it: a group whose focus is on the current cell,
// described by the grid's status.
class CellGridAccessible : public QAccessibleWidget {
public:
    explicit CellGridAccessible(CellGrid* grid);

    // The accessibility factory for cell grids.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessibleInterface* focusChild() const override;

private:
    CellGrid* grid() const;
};

}  // namespace quorvane
