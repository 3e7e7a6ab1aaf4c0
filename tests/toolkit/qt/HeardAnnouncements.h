#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

// The texts that come into view as notifications while it lives, in order: what a screen
// reader says at once, whatever has the focus. Each one is read as it shows, as a screen
// reader reads it; the show that a widget is told of comes with the one that the desktop's
// accessibility bridge is told of, which the offscreen platform does not have.
class HeardAnnouncements : public QObject {
public:
    HeardAnnouncements() { QCoreApplication::instance()->installEventFilter(this); }

    QStringList take() {
        QStringList taken = heard_;
        heard_.clear();
        return taken;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
            if (shown && shown->role() == QAccessible::Notification)
                heard_ << shown->text(QAccessible::Name);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList heard_;
};
