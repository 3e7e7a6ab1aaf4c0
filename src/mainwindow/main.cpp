#include <QApplication>
#include <QPointer>

#include "Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets Wayland compositors find the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    QPointer<quorvane::Form1> form = new quorvane::Form1;
    form->show();
    const int status = QApplication::exec();
    delete form;  // still there only if the loop was ended some other way
    return status;
}
