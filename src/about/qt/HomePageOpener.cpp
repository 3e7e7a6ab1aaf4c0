#include "HomePageOpener.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include "ShellUrlOpener.h"
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace quorvane {

void HomePageOpener::Open(QWidget* owner, const QString& url) {
#ifdef Q_OS_WIN
    ShellUrlOpener().Open(reinterpret_cast<void*>(owner->winId()), url.toStdString());
#else
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
#endif
}

}  // namespace quorvane
