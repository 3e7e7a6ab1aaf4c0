/*
 * Runs the box in its own event loop, so Show returns only once it is closed.
 */
#include "OkMessageBox.h"

#include <QMessageBox>

namespace quorvane {

void OkMessageBox::Show(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

}  // namespace quorvane
