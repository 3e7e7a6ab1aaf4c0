#pragma once

#include <QAccessibleWidget>

namespace quorvane {

class PictureCell;

// A picture cell as assistive technology sees it: a push button whose press action clicks it,
// focusable, and focused while its grid's keyboard focus rests on it. The press action names no
// key: a screen reader reads a key binding as the button's shortcut, and Space or Enter press
// only the cell the grid's focus rests on.
class PictureCellAccessible : public QAccessibleWidget {
public:
    explicit PictureCellAccessible(PictureCell* cell);

    // The accessibility factory for picture cells.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    PictureCell* cell() const;
};

}  // namespace quorvane
