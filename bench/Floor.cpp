// The floor: the least a Qt Widgets program needs to look like the game's main
// window (same menu, nine 50 x 50 pictures on a 48-pixel pitch). The game is
// measured against it.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));

    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("メニュー"));
    menu->addAction(QStringLiteral("はじめから"));
    menu->addAction(QStringLiteral("バージョン"));

    auto* client = new QWidget(&window);
    client->setFixedSize(145, 149);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    QPixmap picture(50, 50);
    picture.fill(QColor(0x80, 0x80, 0xc0));
    for (int k = 0; k < 9; ++k) {
        auto* cell = new QLabel(client);
        cell->setPixmap(picture);
        cell->setGeometry(k % 3 * 48, k / 3 * 48, 50, 50);
    }

    window.show();
    return QApplication::exec();
}
