/*
 * Passes the address to QDesktopServices, parsed strictly so that a malformed one is not repaired.
 */
#include "HomePageOpener.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace quorvane {

void HomePageOpener::Open(QWidget* owner, const QString& url) {
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

}  // namespace quorvane
