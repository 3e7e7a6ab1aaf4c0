/*
 * Shows each toolkit widget in a real window and checks what can be observed from outside: sizes,
 * pixels, signals, window flags and announcements. Functions ending in _data fill a table, and
 * QTest runs the test of the same name once for each row, with QFETCH reading the columns by name.
 * Pixel tests build a picture with pattern(), let the widget paint it and compare the result after
 * rgb() has brought it to the same format. Tests wait until their window is exposed before they
 * grab it or send input. Two tests need a running event loop, so they start timers first and let
 * these act from inside exec() or the message box's own loop.
 */
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "Announcer.h"
#include "ClientDecoration.h"
#include "HeardAnnouncements.h"
#include "LineShape.h"
#include "OkMessageBox.h"
#include "PictureCell.h"
#include "WindowStyle.h"

using quorvane::Announcer;
using quorvane::ClientDecoration;
using quorvane::LineShape;
using quorvane::OkMessageBox;
using quorvane::PictureCell;
using quorvane::WindowStyle;

namespace {

// Four coloured quadrants and a one-pixel marker at the top-left, so any
// shift, flip or scaling shows in the pixels.
QImage pattern(QSize size) {
    // RGB32 is the format that rgb() converts to as well. QImage comparison takes the format into
    // account, so both sides must agree on it.
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // w - w / 2 rather than w / 2 gives an odd last column to the right half: a width of 7 splits
    // into 3 and 4. The height is split the same way, so no pixel stays uninitialised.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    // Ended by hand because the painter would otherwise still be active on the image while its
    // pixel is set and while it is returned.
    p.end();
    image.setPixel(0, 0, qRgb(255, 255, 255));
    return image;
}

QImage rgb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

// QTest finds the private slots through the meta-object and runs them in the order declared here.
// A _data slot must keep the exact name of its test, or the test runs without its rows and QFETCH
// fails.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureCellTakesLogicalSize_data();
    void pictureCellTakesLogicalSize();
    void pictureCellPaintsUnscaledFromTopLeft_data();
    void pictureCellPaintsUnscaledFromTopLeft();
    void pictureCellRepaintsANewPicture();
    void pictureCellClicks_data();
    void pictureCellClicks();
    void pictureCellReleaseOutsideIsNoClick();
    void pictureCellClickNeedsItsOwnPress_data();
    void pictureCellClickNeedsItsOwnPress();

    void lineShapeDrawsClippedBand_data();
    void lineShapeDrawsClippedBand();

    void windowStyleFlags_data();
    void windowStyleFlags();
    void toolDialogKeepsProgramAlive();
    void clientDecorationKeepsContentAndOffersOnlyClose_data();
    void clientDecorationKeepsContentAndOffersOnlyClose();

    void messageBoxIsModalWithOnlyOk();

    void announcerTellsEachTextOnce();
    void announcerTakesNoRoomFocusOrClick();
};

// Runs once before the tests. Only the automatic quit is turned off; Qt still emits
// lastWindowClosed, which toolDialogKeepsProgramAlive() counts.
void ToolkitTest::initTestCase() {
    // The last-window test closes every window; the run must go on.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void ToolkitTest::pictureCellTakesLogicalSize_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("50x50 at 1x") << QSize(50, 50) << 1.0 << QSize(50, 50);
    // The logical size is pixels divided by ratio: 100 / 2 = 50, so this row expects the same cell
    // size as the one above.
    QTest::newRow("100x100 at 2x") << QSize(100, 100) << 2.0 << QSize(50, 50);
    QTest::newRow("40x30 at 1x") << QSize(40, 30) << 1.0 << QSize(40, 30);
}

void ToolkitTest::pictureCellTakesLogicalSize() {
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    QFETCH(QSize, expected);
    QPixmap pixmap = QPixmap::fromImage(pattern(pixels));
    // Must come before setPicture(): changing the ratio detaches the pixmap and gives it a new
    // cacheKey, which would break the last comparison.
    pixmap.setDevicePixelRatio(ratio);

    PictureCell cell;
    // A size that no row expects, so the size checked below can only come from setPicture().
    cell.resize(7, 7);
    cell.setPicture(pixmap);
    QCOMPARE(cell.size(), expected);
    QCOMPARE(cell.sizeHint(), expected);
    // Equal keys mean that the cell holds the very picture it was given, not a scaled or converted
    // copy.
    QCOMPARE(cell.picture().cacheKey(), pixmap.cacheKey());
}

void ToolkitTest::pictureCellPaintsUnscaledFromTopLeft_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    // Expects the same pixels as the enabled row, so a greyed picture in a disabled cell fails.
    QTest::newRow("disabled") << false;
}

void ToolkitTest::pictureCellPaintsUnscaledFromTopLeft() {
    QFETCH(bool, enabled);
    const QImage source = pattern(QSize(40, 30));
    QWidget parent;
    parent.resize(100, 100);
    auto* cell = new PictureCell(&parent);
    cell->setPicture(QPixmap::fromImage(source));
    cell->setEnabled(enabled);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // The comparison covers the image size too, so the cell itself must measure 40x30 here.
    QCOMPARE(rgb(cell->grab()), source);
    // Made larger, the cell still paints the picture at its own size.
    cell->resize(60, 50);
    // Only the picture's own 40x30 area is compared; what the cell paints in the added space is
    // left open.
    QCOMPARE(rgb(cell->grab()).copy(0, 0, 40, 30), source);
}

void ToolkitTest::pictureCellRepaintsANewPicture() {
    // Of the same size, so no resize repaints the cell by the way.
    const QImage first = pattern(QSize(40, 30));
    // Flipped both ways, the yellow quadrant comes to the top left and the white marker to the
    // bottom right, so an old picture cannot pass for the new one.
    const QImage second = first.mirrored(true, true);
    QWidget parent;
    parent.resize(100, 100);
    auto* cell = new PictureCell(&parent);
    cell->setPicture(QPixmap::fromImage(first));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // What the window shows, not grab(): grab() paints the cell afresh whether or not it was
    // scheduled for a repaint.
    auto shown = [&] { return rgb(parent.screen()->grabWindow(parent.winId(), 0, 0, 40, 30)); };
    // Painting reaches the window through the event loop, hence the retries. The first picture
    // must be on show before it is replaced, or the test would not prove a repaint.
    QTRY_COMPARE(shown(), first);

    cell->setPicture(QPixmap::fromImage(second));
    QTRY_COMPARE(shown(), second);
}

void ToolkitTest::pictureCellClicks_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("enabled");
    // Signals expected for one mouse click; the test clicks twice and doubles the number.
    QTest::addColumn<int>("clicks");
    QTest::newRow("left, enabled") << Qt::LeftButton << true << 1;
    QTest::newRow("left, disabled") << Qt::LeftButton << false << 0;
    QTest::newRow("right, enabled") << Qt::RightButton << true << 0;
    QTest::newRow("middle, enabled") << Qt::MiddleButton << true << 0;
}

void ToolkitTest::pictureCellClicks() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    QWidget parent;
    parent.resize(100, 100);
    auto* cell = new PictureCell(&parent);
    cell->setPicture(QPixmap::fromImage(pattern(QSize(50, 50))));
    cell->move(10, 10);
    cell->setEnabled(enabled);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy spy(cell, &PictureCell::clicked);

    QTest::mouseClick(cell, button);
    // The click before, without a point, goes to the cell's centre. This one lands just inside the
    // corner, so the edge of the cell must react as well.
    QTest::mouseClick(cell, button, {}, QPoint(1, 1));
    QCOMPARE(spy.count(), 2 * clicks);
}

void ToolkitTest::pictureCellReleaseOutsideIsNoClick() {
    QWidget parent;
    parent.resize(150, 100);
    auto* cell = new PictureCell(&parent);
    cell->setPicture(QPixmap::fromImage(pattern(QSize(50, 50))));
    cell->move(10, 10);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy spy(cell, &PictureCell::clicked);

    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(25, 25));
    // x = 80 lies past the cell's width of 50, though still inside the parent (10 + 80 = 90 of
    // 150). The event is addressed to the cell, so the cell must compare the position with its own
    // area.
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(80, 25));
    QCOMPARE(spy.count(), 0);

    // The aborted press leaves nothing behind: the next click counts once.
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void ToolkitTest::pictureCellClickNeedsItsOwnPress_data() {
    // Left-button events in turn: P and R on the cell, p on the window beside it.
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("clicks");
    QTest::newRow("two clicks") << "PR PR" << 2;
    // The first pair gives the one click. The second release follows a press that only the parent
    // got, so a cell that counted releases alone would give 2.
    QTest::newRow("press beside, release inside") << "PR pR" << 1;
    QTest::newRow("a second release") << "PR R" << 1;
    QTest::newRow("a release only") << "R" << 0;
}

void ToolkitTest::pictureCellClickNeedsItsOwnPress() {
    QFETCH(QString, events);
    QFETCH(int, clicks);
    QWidget parent;
    parent.resize(100, 100);
    auto* cell = new PictureCell(&parent);
    cell->setPicture(QPixmap::fromImage(pattern(QSize(50, 50))));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy spy(cell, &PictureCell::clicked);

    // Sent straight to their widget: the cell must judge by what it got itself, whatever
    // routed the events there.
    auto send = [](QWidget* to, QEvent::Type type, QPoint at) {
        // A mouse event carries the buttons held after it: a left press includes the left button,
        // its release no longer does.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        // Delivered at once and not taken over, so an event on the stack will do and the count is
        // final when the loop ends.
        QCoreApplication::sendEvent(to, &event);
    };
    // The space in a row's string matches none of the letters and only separates the pairs for the
    // reader.
    for (QChar e : events) {
        if (e == 'P') send(cell, QEvent::MouseButtonPress, QPoint(25, 25));
        if (e == 'R') send(cell, QEvent::MouseButtonRelease, QPoint(25, 25));
        if (e == 'p') send(&parent, QEvent::MouseButtonPress, QPoint(80, 80));
    }
    QCOMPARE(spy.count(), clicks);
}

void ToolkitTest::lineShapeDrawsClippedBand_data() {
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("colour");
    // A line of width w covers w pixel rows (or columns) from its y (or x).
    QTest::addColumn<QRect>("band");  // in the 100 x 40 parent
    QTest::newRow("white 2 px, end beyond the right edge")
        << QLine(0, 20, 300, 20) << 2 << QColor(Qt::white) << QRect(0, 20, 100, 2);
    QTest::newRow("white 2 px, both ends beyond")
        << QLine(-50, 10, 500, 10) << 2 << QColor(Qt::white) << QRect(0, 10, 100, 2);
    // Width 3 from y = 5 covers rows 5, 6 and 7. The end points are in reverse order, so the shape
    // must not rely on x1 being the smaller.
    QTest::newRow("red 3 px, drawn right to left")
        << QLine(250, 5, 0, 5) << 3 << QColor(Qt::red) << QRect(0, 5, 100, 3);
    // The line spans y = 80 to 0, but the parent is 40 high, which leaves rows 0 to 39 of the
    // single column 30.
    QTest::newRow("green 1 px vertical, drawn upwards to the top edge")
        << QLine(30, 80, 30, 0) << 1 << QColor(Qt::green) << QRect(30, 0, 1, 40);
}

void ToolkitTest::lineShapeDrawsClippedBand() {
    QFETCH(QLine, line);
    QFETCH(int, width);
    QFETCH(QColor, colour);
    QFETCH(QRect, band);
    QWidget parent;
    parent.resize(100, 40);
    QPalette palette = parent.palette();
    // Together with autoFillBackground this paints all of the parent black, so each pixel outside
    // the band has a known value.
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* shape = new LineShape(line, colour, width, &parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(shape->parentWidget(), &parent);
    // The line must come back as given, with its ends outside the parent and in the order drawn;
    // clipping may show only in the pixels.
    QCOMPARE(shape->line(), line);
    QCOMPARE(shape->colour(), colour);
    QCOMPARE(shape->lineWidth(), width);

    // Grabs the parent and not the shape, so the shape's place in the parent is checked along with
    // its drawing.
    const QImage image = rgb(parent.grab());
    QCOMPARE(image.size(), QSize(100, 40));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Both choices are opaque, as are pixels read from an RGB32 image, so whole values can
            // be compared, alpha included.
            const QRgb want = band.contains(x, y) ? colour.rgb() : qRgb(0, 0, 0);
            if (image.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixel(x, y), 8, 16)
                                     .arg(want, 8, 16)));
        }
}

void ToolkitTest::windowStyleFlags_data() {
    QTest::addColumn<bool>("tool");
    QTest::newRow("fixed single") << false;
    QTest::newRow("fixed tool dialog") << true;
}

void ToolkitTest::windowStyleFlags() {
    QFETCH(bool, tool);
    QWidget window;
    if (tool)
        WindowStyle::ApplyFixedToolDialog(&window);
    else
        WindowStyle::ApplyFixedSingle(&window);

    // The About window too is a normal window, not one transient for the whole group.
    QCOMPARE(window.windowType(), Qt::Window);
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Qt counts a closing window towards lastWindowClosed only with this attribute, and
    // toolDialogKeepsProgramAlive() depends on it for both styles.
    QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));
}

void ToolkitTest::clientDecorationKeepsContentAndOffersOnlyClose_data() {
    QTest::addColumn<bool>("laidOut");
    QTest::newRow("main window with a layout") << true;
    QTest::newRow("dialog with placed controls") << false;
}

// Where the program draws the frame: a bar on top, the content below it at its own size, and a
// window the compositor may make larger without the content moving or growing.
void ToolkitTest::clientDecorationKeepsContentAndOffersOnlyClose() {
    QFETCH(bool, laidOut);
    QMainWindow main;
    QWidget dialog;
    QWidget* window = laidOut ? static_cast<QWidget*>(&main) : &dialog;
    QWidget* content = nullptr;
    QWidget* owned = nullptr;
    if (laidOut) {
        main.menuBar()->addMenu(QStringLiteral("menu"));
        content = new QWidget(&main);
        content->setFixedSize(145, 149);
        main.setCentralWidget(content);
        // This layout constraint holds the window at its size hint, as setFixedSize() does for the
        // dialog below. Install() is thus tried on both ways of fixing a size, and the maximum
        // size checked later must be free in either case.
        main.layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        content = new QLabel(QStringLiteral("label"), &dialog);
        content->setGeometry(64, 24, 257, 17);
        // Two pixels wide from y = 168, so it covers rows 168 and 169, which are looked for below
        // the bar later.
        new LineShape(QLine(8, 168, 378, 168), Qt::white, 2, &dialog);
        dialog.setFixedSize(360, 202);
        // Children that are no controls, as a real window has: they stay where they are.
        new QTimer(&dialog);
        new QAction(QStringLiteral("action"), &dialog);
        new QObject(&dialog);
        // A child by ownership but a window of its own: its position is on the desktop, so
        // shifting it with the controls would move it on the screen.
        owned = new QWidget(&dialog, Qt::Window);
        owned->move(500, 300);
    }
    window->setWindowTitle(QStringLiteral("title"));
    auto* bar = ClientDecoration::Install(window);
    // Read after Install() but before show(): the check below expects the controls to move down by
    // the bar's height between here and the exposed window.
    const QPoint contentAt = laidOut ? QPoint() : content->pos();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const int barHeight = bar->height();
    QVERIFY(barHeight >= 16);
    QCOMPARE(bar->geometry(), QRect(0, 0, window->width(), barHeight));
    if (laidOut) {
        QCOMPARE(main.menuBar()->y(), barHeight);
        QCOMPARE(content->y(), barHeight + main.menuBar()->height());
    } else {
        QCOMPARE(content->pos(), contentAt + QPoint(0, barHeight));
        QCOMPARE(owned->pos(), QPoint(500, 300));
        // The window grows by exactly the bar's height, so the controls keep their full 202
        // pixels.
        QCOMPARE(window->size(), QSize(360, 202 + barHeight));
        // A line moves down with the rest.
        const QImage shot = window->grab().toImage();
        for (int y : {168, 169}) QCOMPARE(shot.pixel(100, y + barHeight), qRgb(255, 255, 255));
    }
    // Only a close box: nothing of the bar but it reacts to a click.
    const QRect box = bar->closeBox();
    QVERIFY(box.isValid() && bar->rect().contains(box));
    // QRect::right() is the last column inside the box, hence the 1: in a bar 360 wide, a box
    // ending at column 355 leaves 4 columns free.
    const int rightMargin = bar->width() - 1 - box.right();
    QVERIFY(rightMargin < barHeight);

    // The compositor maximizes it: the window follows, the content keeps place and size.
    const QRect before = content->geometry();
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window->resize(1024, 736);
    QTRY_COMPARE(window->size(), QSize(1024, 736));
    QTRY_COMPARE(bar->width(), 1024);
    // Geometry holds position and size, so content that is centred or stretched in the larger
    // window fails here.
    QCOMPARE(content->geometry(), before);
    // The box must travel with the bar's right edge, keeping the gap it had at the first size.
    QCOMPARE(bar->width() - 1 - bar->closeBox().right(), rightMargin);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->closeBox().center());
    QTRY_VERIFY(!window->isVisible());
}

// Closes the main window while the tool dialog is still open. The last-window signal may come only
// after the dialog has closed too, since the program would end with it.
void ToolkitTest::toolDialogKeepsProgramAlive() {
    QMainWindow main;
    WindowStyle::ApplyFixedSingle(&main);
    main.resize(145, 170);
    QWidget tool;
    WindowStyle::ApplyFixedToolDialog(&tool);
    tool.resize(200, 100);
    main.show();
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

    // Qt reports the last window closing only from inside exec().
    int afterMain = -1, afterTool = -1;
    // The timers form a chain: closeMain starts closeTool, which starts finish. Each gap of 300 ms
    // gives Qt time to report a closed window before the count is read.
    QTimer closeMain, closeTool, finish, safety;
    for (QTimer* t : {&closeMain, &closeTool, &finish, &safety}) t->setSingleShot(true);
    connect(&closeMain, &QTimer::timeout, this, [&] {
        main.close();
        closeTool.start(300);
    });
    connect(&closeTool, &QTimer::timeout, this, [&] {
        // Read before the dialog closes, so it shows what closing the main window alone has
        // caused.
        afterMain = lastClosed.count();
        tool.close();
        finish.start(300);
    });
    connect(&finish, &QTimer::timeout, this, [&] {
        afterTool = lastClosed.count();
        QCoreApplication::exit(0);
    });
    // If the chain breaks, the run ends after 20 seconds with code 1, which fails the comparison
    // with exec()'s result.
    connect(&safety, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    // Even with 0 ms it fires only once exec() handles events, so the main window is not closed
    // too early.
    closeMain.start(0);
    safety.start(20000);
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!main.isVisible());
    QCOMPARE(afterMain, 0);
    QCOMPARE(afterTool, 1);
}

// Show() blocks until the box is closed, so a timer started beforehand looks at the box from
// inside that wait, copies its properties and accepts it. The checks follow after Show() has
// returned.
void ToolkitTest::messageBoxIsModalWithOnlyOk() {
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    bool seen = false;
    QString text, title;
    QMessageBox::StandardButtons standard;
    qsizetype buttonCount = -1;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QWidget* boxParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;

    QTimer poll;
    poll.setInterval(50);
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, this, [&] {
        // Null when no modal widget is active or when it is not a message box; the timer then
        // tries again 50 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Never hang the run if no box shows up.
            if (waited.elapsed() > 10000) {
                poll.stop();
                // Also reaches message boxes that are not the active modal widget. Closing them
                // lets Show() return, and seen stays false, so the test fails instead of waiting
                // on.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QMessageBox*>(w)) w->close();
            }
            return;
        }
        poll.stop();
        seen = true;
        text = box->text();
        title = box->windowTitle();
        standard = box->standardButtons();
        buttonCount = box->buttons().size();
        icon = box->icon();
        boxParent = box->parentWidget();
        modality = box->windowModality();
        // Last, after everything has been copied: accepting the box ends Show(), and the box need
        // not exist after that.
        box->accept();
    });
    poll.start();

    // Seen only if Show() is still running its own loop when the poll fires.
    OkMessageBox::Show(&parent, QStringLiteral("バージョン 1.00"), QStringLiteral("Quorvane"));
    // Needed if Show() returned without the timer having met a box; it would otherwise go on
    // firing with references to this function's locals.
    poll.stop();

    QVERIFY(seen);
    QCOMPARE(text, QStringLiteral("バージョン 1.00"));
    QCOMPARE(title, QStringLiteral("Quorvane"));
    QCOMPARE(standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(buttonCount, 1);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(boxParent, &parent);
    // Modal to its parent or to the whole application are both accepted.
    QVERIFY(modality != Qt::NonModal);
}

// The same text twice is news twice: a new game may reveal the same cell again.
void ToolkitTest::announcerTellsEachTextOnce() {
    // Created before the announcer and the window, so that the first take() covers the time in
    // which they are made and shown.
    HeardAnnouncements heard;
    QWidget window;
    auto* announcer = new Announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(heard.take(), QStringList());  // nothing with the window
    announcer->announce(QStringLiteral("マス３：ＯＫ"));
    // Only the text since the last take() is expected, so each call must also empty the list.
    QCOMPARE(heard.take(), QStringList{QStringLiteral("マス３：ＯＫ")});
    announcer->announce(QStringLiteral("マス３：ＯＫ"));
    announcer->announce(QStringLiteral("ゲームオーバー"));
    // The repeated text must be heard again, and both must arrive in order although no events are
    // processed between the two calls.
    QCOMPARE(heard.take(),
             QStringList({QStringLiteral("マス３：ＯＫ"), QStringLiteral("ゲームオーバー")}));
    QCOMPARE(announcer->text(), QStringLiteral("ゲームオーバー"));
}

// Shown over the window's content, it must not be seen, take the focus or eat a click.
void ToolkitTest::announcerTakesNoRoomFocusOrClick() {
    QWidget window;
    window.resize(100, 100);
    auto* announcer = new Announcer(&window);
    auto* cell = new PictureCell(&window);
    cell->setPicture(QPixmap::fromImage(pattern(QSize(50, 50))));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    announcer->announce(QStringLiteral("news"));
    QVERIFY(announcer->isVisible());
    // Visible for Qt means not hidden; with no width or height it still covers no pixel.
    QVERIFY(announcer->geometry().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    QSignalSpy clicked(cell, &PictureCell::clicked);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(0, 0));
    QCOMPARE(clicked.count(), 1);
    // Compares the cell's area as the window paints it, including the white marker in the corner,
    // so anything drawn over the picture shows.
    QCOMPARE(rgb(window.grab(QRect(0, 0, 50, 50))), pattern(QSize(50, 50)));
}

// Creates the QApplication and runs the slots. The moc output has to be included after it because
// the Q_OBJECT class is defined in a .cpp; without it the meta-object code would be absent at link
// time.
QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
