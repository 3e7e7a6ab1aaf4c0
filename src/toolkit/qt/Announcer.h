#pragma once

#include <QString>
#include <QWidget>

namespace quorvane {

// Says a short text once through a screen reader, whatever has the focus. Qt 6.4 sends a
// changed name or description to assistive technology without its text, which Orca cannot
// speak; a notification that comes into view is spoken at once, in full. So each text shows
// this invisible notification anew: it takes no room, no focus and no mouse.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    // The text last announced.
    QString text() const { return accessibleName(); }
};

}  // namespace quorvane
