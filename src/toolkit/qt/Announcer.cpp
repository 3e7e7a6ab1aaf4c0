#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorvane {

namespace {

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    auto* widget = qobject_cast<Announcer*>(object);
    return widget ? new QAccessibleWidget(widget, QAccessible::Notification) : nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateAccessible);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    // The text is in place before the notification shows; a screen reader reads it then.
    hide();
    setAccessibleName(text);
    show();
}

}  // namespace quorvane
