#pragma once

#include <QAccessibleWidget>

namespace quorvane {

class PictureCell;

// A picture cell as assistive technology sees it: a push button whose press action clicks it,
// focusable, and focused while its grid's keyboard focus rests on it. In a grid it is described
// by the grid's status.
class PictureCellAccessible : public QAccessibleWidget {
public:
    explicit PictureCellAccessible(PictureCell* cell);

    // The accessibility factory for picture cells.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    PictureCell* cell() const;
};

}  // namespace quorvane
