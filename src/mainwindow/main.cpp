#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QPointer>
#include <thread>

#include "Form1.h"

int main(int argc, char* argv[]) {
    // Reading fontconfig's configuration and cache is the longest step of the
    // start, and Qt first needs it only when the first widget lays out text:
    // let it run while the main thread connects to the display. The thread
    // touches nothing of the game and has ended before the first widget exists.
    std::thread fontconfig([] { FcInit(); });
    // The menu bar belongs in the window, whose client area lies below it; this
    // also spares asking the session bus for a global menu service.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // Lets Wayland compositors find the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    fontconfig.join();
    QPointer<quorvane::Form1> form = new quorvane::Form1;
    form->show();
    const int status = QApplication::exec();
    delete form;  // still there only if the loop was ended some other way
    return status;
}
