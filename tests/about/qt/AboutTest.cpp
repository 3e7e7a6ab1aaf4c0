#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "FixedSource.h"
#include "Form1.h"
#include "LineGeometry.h"
#include "LineShape.h"
#include "PictureCell.h"
#include "PinnedFonts.h"
#include "frmAbout.h"
#include "frmAboutDefinition.h"

using namespace quorvane;

namespace {

// One request to open an address, with the window that made it.
struct Opened {
    QWidget* owner;
    QString url;
};

// An About window whose home page button only records what it was asked.
frmAbout* MakeAbout(QList<Opened>* opened) {
    // The handler keeps the bare pointer to the list, so the list has to be alive whenever
    // Command1 can still be pressed. The window has no parent and is deleted on closing, so
    // callers keep it in a QPointer.
    auto* about = new frmAbout(QIcon(), [opened](QWidget* owner, const QString& url) {
        opened->append({owner, url});
    });
    about->show();
    return about;
}

// Gives null for an unknown name, and callers use the result unchecked, so renaming an action in
// Form1 crashes these tests rather than failing them.
QAction* Action(Form1& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

// Processes deferred deletes so windows closed with WA_DeleteOnClose go away.
void Settle() {
    // processEvents() alone leaves deferred deletes pending when no event loop is running, so they
    // are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts the times a window is raised: the offscreen platform keeps no stacking order, but
// raise() tells the widget that its z-order changed.
class RaiseCounter : public QObject {
public:
    // Counting starts here, so raises from the window's first showing are left out if the counter
    // is made afterwards.
    explicit RaiseCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) ++count;
        // Returning false passes the event on, so the window behaves as it would unwatched.
        return false;
    }
};

// Looks through the application's own window list rather than asking Form1, so a second window
// that Form1 has lost track of is counted too. One that is closed but not yet deleted is hidden
// and does not count.
qsizetype VisibleAbouts() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(),
                         [](QWidget* w) { return qobject_cast<frmAbout*>(w) && w->isVisible(); });
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test and so also undoes what programEndsWithItsLastWindow() switches on.
    void init() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() {
        // A failed check returns from its test at once and leaves windows open. Closing them here
        // keeps them out of the next test's window counts and focus checks.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    void captionsAndGeometry_data();
    void captionsAndGeometry();
    void windowKind();
    void lineShowsWhereDesigned();
    void layoutGrowsWithTheFont_data();
    void layoutGrowsWithTheFont();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void homePageButtonHandsOverTheAddress();
    void showsTheIconItIsGiven();
    void openingTwiceShowsOneWindow();
    void reopeningBringsItToTheFront();
    void aMinimizedOneIsRestored_data();
    void aMinimizedOneIsRestored();
    void minimizedAloneItComesBack();
    void reopeningRightAfterOkShowsANewWindow();
    void boardStaysPlayableWhileOpen();
    void programEndsWithItsLastWindow();
    void sysInfoWithoutRegistryShowsTheMessage();
};

// What the captions are measured in: the same fonts on every machine.
void AboutTest::initTestCase() {
    QCOMPARE(UnpinnedFontFamilies(), QString());
    // When this function fails, Qt Test skips the test functions, so pixel figures that hold for
    // this font are not compared under another.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

void AboutTest::captionsAndGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Label1") << "Label1"
                            << QString::fromUtf8(
                                   "ソフト\u3000\u3000\u3000\u3000\uFF1A\u3000Quorvane")
                            << QRect(64, 24, 257, 17);
    QTest::newRow("Label2") << "Label2" << QString::fromUtf8("バージョン\u3000\uFF1A\u30001.00")
                            << QRect(64, 48, 257, 17);
    QTest::newRow("Label3") << "Label3"
                            << QString::fromUtf8("製作 \u3000\u3000\u3000\u3000\uFF1A\u3000ぽむる")
                            << QRect(64, 72, 257, 17);
    QTest::newRow("Label4") << "Label4"
                            << QString::fromUtf8("ホームページ\u3000\uFF1A\u3000Ｋｅｓｐｉｒｏ")
                            << QRect(64, 96, 257, 17);
    // Label5 starts at y = 112, the last pixel row of Label4 (96 + 17 = 113), so the two overlap
    // by one row and a check that labels stay apart would fail.
    QTest::newRow("Label5") << "Label5" << frmAbout::homePage() << QRect(64, 112, 289, 17);
    // At 96 dpi a pixel is 15 twips, so the design's 3720, 2040, 1335 and 375 twips become 248,
    // 136, 89 and 25.
    QTest::newRow("Command1") << "Command1" << QString::fromUtf8("ＨＰへ行く")
                              << QRect(248, 136, 89, 25);
    QTest::newRow("cmdOK") << "cmdOK"
                           << "OK" << QRect(248, 176, 92, 23);
}

void AboutTest::captionsAndGeometry() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QWidget* control = about->findChild<QWidget*>(name);
    QVERIFY(control);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        // The mask drops the vertical part, which the label's alignment also carries.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
        // The rows that are not labels must be buttons, as the cast is used without a check.
        QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), caption);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    if (name == QLatin1String("Label5")) {
        // A screen reader reads with the window only the labels of three words or more.
        const QString spoken = accessible->text(QAccessible::Name);
        // The spoken name may put words before the visible caption. Splitting at the ideographic
        // space U+3000 has to give three parts or more, with the address at the end.
        QVERIFY2(spoken.endsWith(caption) && spoken.split(QChar(0x3000)).size() >= 3,
                 qPrintable(spoken));
    } else {
        QCOMPARE(accessible->text(QAccessible::Name), caption);
    }
    QCOMPARE(control->geometry(), geometry);
}

void AboutTest::layoutGrowsWithTheFont_data() {
    QTest::addColumn<qreal>("size");
    QTest::addColumn<bool>("inPixels");  // a desktop may give its font in pixels, not points
    QTest::addColumn<qreal>("spacing");  // letter spacing in percent: a wider face
    QTest::addColumn<QSize>("client");
    // The window never shrinks below the design: 7 / 9 would give a width of 280, but 360 stays.
    QTest::newRow("7 pt keeps the design") << 7.0 << false << 100.0 << QSize(360, 202);
    QTest::newRow("9 pt, the design font") << 9.0 << false << 100.0 << QSize(360, 202);
    // Sizes grow by points over the design's 9: 360 * 12 / 9 = 480, and 202 * 12 / 9 = 269.3,
    // rounded to 269.
    QTest::newRow("12 pt") << 12.0 << false << 100.0 << QSize(480, 269);
    QTest::newRow("16 pt") << 16.0 << false << 100.0 << QSize(640, 359);
    // At 96 dpi a point is 4/3 of a pixel.
    QTest::newRow("12 px, the design font") << 12.0 << true << 100.0 << QSize(360, 202);
    // 16 pixels * 3 / 4 = 12 points, so the size has to equal that of the 12 pt row.
    QTest::newRow("16 px, as 12 pt") << 16.0 << true << 100.0 << QSize(480, 269);
    // Only as wide as the captions need, no higher.
    QTest::newRow("9 pt drawn twice as wide") << 9.0 << false << 200.0 << QSize(0, 202);
}

// Every caption fits its control whatever the platform font's size; the game's board does not
// grow with it.
void AboutTest::layoutGrowsWithTheFont() {
    QFETCH(qreal, size);
    QFETCH(bool, inPixels);
    QFETCH(qreal, spacing);
    QFETCH(QSize, client);
    const QFont original = QApplication::font();
    QFont font = original;
    if (inPixels)
        font.setPixelSize(qRound(size));
    else
        font.setPointSizeF(size);
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    // Set before the window is made, so it is built and first laid out with this font.
    QApplication::setFont(font);
    // Puts the font back even when a check below returns early. Otherwise later tests that expect
    // the 360 x 202 design would run with the enlarged font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(original); });

    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The expected sizes hold at this density only, so another one fails here with a clear cause.
    QCOMPARE(about->logicalDpiY(), 96);
    // A width of 0 in a row means that no exact figure is given: the window must then be wider
    // than the design but exactly as high as the row says.
    if (client.width() > 0)
        QCOMPARE(about->size(), client);
    else
        QVERIFY(about->width() > 360 && about->height() == client.height());
    // The position is the design's 6840 and 4140 twips divided by 15. It does not grow with the
    // font, unlike the size.
    QCOMPARE(about->geometry().topLeft(), QPoint(456, 276));

    const QRect inside = about->rect();
    for (QWidget* control : about->findChildren<QWidget*>()) {
        QString text;
        int margin = 0;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            text = button->text();
            // A button's caption needs the style's margin on both sides, while a label may use its
            // full width.
            margin = 2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        } else {
            // Widgets without a caption, such as the line, have nothing to cut off and are
            // skipped.
            continue;
        }
        const QFontMetrics metrics(control->font());
        const QRect r = control->geometry();
        QVERIFY2(metrics.horizontalAdvance(text) + margin <= r.width(),
                 qPrintable(QStringLiteral("%1 is cut at %2")
                                .arg(control->objectName(), QTest::currentDataTag())));
        QVERIFY2(metrics.height() <= r.height(),
                 qPrintable(QStringLiteral("%1 is too low at %2")
                                .arg(control->objectName(), QTest::currentDataTag())));
        QVERIFY2(inside.contains(r), qPrintable(control->objectName()));
    }

    // The guard has not run yet, so this form is built under the changed font. That is what makes
    // the fixed board and cell sizes below mean something.
    Form1 form;
    QWidget* board = form.findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(board);
    QCOMPARE(board->size(), QSize(145, 149));
    for (PictureCell* cell : form.findChildren<PictureCell*>())
        QCOMPARE(cell->size(), QSize(50, 50));
}

void AboutTest::windowKind() {
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about->windowTitle(), QString::fromUtf8("バージョン"));
    QCOMPARE(about->size(), QSize(360, 202));
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->geometry().topLeft(), QPoint(456, 276));
    QVERIFY(!about->isModal());
    // Without a parent, closing or deleting the main window does not take this one along.
    QVERIFY(!about->parentWidget());
    const Qt::WindowFlags flags = about->windowFlags();
    // A normal window: a tool or dialog without owner is transient for the whole window group.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The missing buttons do not rule out minimizing: showMinimized() still works, and the tests
    // for a minimized window rely on that.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Makes this window count when Qt decides whether the last one has closed, so the program goes
    // on while it is open.
    QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));

    auto* line = about->findChild<LineShape*>("Line1");
    QVERIFY(line);
    // The line ends at x = 378, beyond the window's width of 360, so it runs right up to the edge
    // and the window clips the rest.
    QCOMPARE(line->line(), QLine(8, 168, 378, 168));
    QCOMPARE(line->colour(), QColor(Qt::white));
    QCOMPARE(line->lineWidth(), 2);

    QVERIFY(QTest::qWaitForWindowExposed(about));
    // Focus starts on OK although Command1 stands above it, so Enter in a fresh window closes it.
    QCOMPARE(QApplication::focusWidget(), about->findChild<QWidget*>("cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about->findChild<QWidget*>("Command1"));
}

// Read from what the window shows, not from the line's own widget: its rows, from its first
// white column to its last, against the design's ends (clipped by the window's right edge).
void AboutTest::lineShowsWhereDesigned() {
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    using D = quorvane::frmAboutDefinition;
    const quorvane::LineGeometry design = quorvane::LineAt(D::kLine1Ends, D::kLine1WidthPixels, 96);
    const QImage shown = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.width(), about->width());
    const QRgb white = qRgb(255, 255, 255);
    const int first = design.box.left;
    const int last = std::min(design.box.right(), shown.width()) - 1;
    QVERIFY(first < last);
    for (int y = design.box.top - 1; y <= design.box.bottom(); ++y) {
        const bool onLine = y >= design.box.top && y < design.box.bottom();
        int firstWhite = -1, lastWhite = -1, whites = 0;
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != white) continue;
            if (firstWhite < 0) firstWhite = x;
            lastWhite = x;
            ++whites;
        }
        const QString row = QStringLiteral("row %1: white from %2 to %3, %4 in all")
                                .arg(y)
                                .arg(firstWhite)
                                .arg(lastWhite)
                                .arg(whites);
        if (onLine) {
            QVERIFY2(firstWhite == first && lastWhite == last && whites == last - first + 1,
                     qPrintable(row));
        } else {
            QVERIFY2(whites == 0, qPrintable(row));  // no wider than its pen
        }
    }
}

void AboutTest::keysPressTheButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("opens");
    QTest::newRow("Escape on OK") << "cmdOK" << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("Escape on HP") << "Command1" << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Return) << true << 0;
    QTest::newRow("Keypad Enter on OK") << "cmdOK" << int(Qt::Key_Enter) << true << 0;
    // Enter presses the button that has the focus. On Command1 it therefore opens the home page
    // and leaves the window open, where Escape closes it from either button.
    QTest::newRow("Enter on HP") << "Command1" << int(Qt::Key_Return) << false << 1;
}

void AboutTest::keysPressTheButtons() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, opens);
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    // QApplication::focusWidget() stays null until a window is active, and the key below is sent
    // to whatever it returns.
    QVERIFY(QTest::qWaitForWindowActive(about));
    auto* target = about->findChild<QWidget*>(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Closing only schedules the delete. Without this the QPointer would still be set and the rows
    // that close would fail.
    Settle();
    QCOMPARE(about.isNull(), closes);
    QCOMPARE(opened.size(), opens);
}

void AboutTest::homePageButtonHandsOverTheAddress() {
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QTest::mouseClick(about->findChild<QWidget*>("Command1"), Qt::LeftButton);
    Settle();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].url, frmAbout::homePage());
    // The window passes itself as the owner, so whatever the handler shows can belong to it.
    QCOMPARE(opened[0].owner, about.data());
    QVERIFY(about && about->isVisible());
    QVERIFY(frmAbout::homePage().startsWith("https://") ||
            frmAbout::homePage().startsWith("http://"));

    QTest::mouseClick(about->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    Settle();
    QVERIFY(about.isNull());
}

void AboutTest::showsTheIconItIsGiven() {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon(red);
    QPointer<frmAbout> about = new frmAbout(icon);
    about->show();
    // Equal cache keys mean the same icon data is shared, which is stricter than two icons that
    // merely look alike.
    QCOMPARE(about->windowIcon().cacheKey(), icon.cacheKey());

    // Opened from the menu, it carries the program's icon, as the main window does.
    Form1 form;
    form.show();
    // trigger() acts as if the menu entry had been chosen, without opening the menu.
    Action(form, "var")->trigger();
    QVERIFY(form.about());
    QVERIFY(!form.about()->windowIcon().isNull());
    QCOMPARE(form.about()->windowIcon().cacheKey(), form.pictures().windowIcon().cacheKey());
    QCOMPARE(form.about()->windowIcon().cacheKey(), form.windowIcon().cacheKey());
}

void AboutTest::openingTwiceShowsOneWindow() {
    Form1 form;
    form.show();
    QVERIFY(!form.about());
    Action(form, "var")->trigger();
    QPointer<frmAbout> first = form.about();
    QVERIFY(first && first->isVisible());
    Action(form, "var")->trigger();
    // The second choice has to find the window already open and reuse it. The count that follows
    // also catches an extra window that about() does not report.
    QCOMPARE(form.about(), first.data());
    QCOMPARE(VisibleAbouts(), 1);

    first->close();
    Settle();
    QVERIFY(first.isNull());
    // about() has to become null once the window is deleted, or the next choice would reach for a
    // window that is gone.
    QVERIFY(!form.about());
    Action(form, "var")->trigger();
    QVERIFY(form.about() && form.about()->isVisible());
}

// Which window is on top is not known to the offscreen platform, only that the window was
// raised; the end-to-end test looks at the stacking under a real X server.
void AboutTest::reopeningBringsItToTheFront() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "var")->trigger();
    QPointer<frmAbout> about = form.about();
    QVERIFY(QTest::qWaitForWindowActive(about));

    // The player goes back to the board, then chooses バージョン again.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Installed after the first opening, so the count holds only raises caused by choosing the
    // entry again.
    RaiseCounter raised(about);
    Action(form, "var")->trigger();
    QCOMPARE(form.about(), about.data());
    QVERIFY(raised.count > 0);
    QTRY_COMPARE(QApplication::activeWindow(), about.data());
    QCOMPARE(QApplication::focusWidget(), about->findChild<QWidget*>("cmdOK"));
}

// Minimized alone, the About window is kept out of the taskbar: バージョン is the
// way back, and once the main window is gone there is none.
void AboutTest::aMinimizedOneIsRestored_data() {
    QTest::addColumn<bool>("closeTheMainWindow");
    QTest::newRow("バージョン again") << false;
    QTest::newRow("main window closed") << true;
}

void AboutTest::aMinimizedOneIsRestored() {
    QFETCH(bool, closeTheMainWindow);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "var")->trigger();
    QPointer<frmAbout> about = form.about();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    about->showMinimized();
    // Asks the native window as well as the widget, since the two can differ until the platform
    // has handled the change.
    QTRY_VERIFY(about->windowHandle()->windowStates() & Qt::WindowMinimized);
    if (closeTheMainWindow) {
        form.close();
        // The main window's closing must leave this one alive as well as bring it back.
        QVERIFY(about);
    } else {
        form.activateWindow();
        Action(form, "var")->trigger();
        QCOMPARE(form.about(), about.data());
    }
    // Checked without waiting: both ways back restore the window before they return. Activation
    // alone may come later and is waited for.
    QVERIFY(!about->isMinimized());
    QVERIFY(!(about->windowHandle()->windowStates() & Qt::WindowMinimized));
    QVERIFY(about->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), about.data());
}

// Once the main window is gone nothing would bring it back: a minimize is undone.
void AboutTest::minimizedAloneItComesBack() {
    // On the heap because of that self-deletion, which the wait for a null pointer below relies
    // on.
    QPointer<Form1> form = new Form1;  // it deletes itself when closed
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Action(*form, "var")->trigger();
    QPointer<frmAbout> about = form->about();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    form->close();
    QTRY_VERIFY(!form);
    QVERIFY(about && about->isVisible());

    // The second round shows that the undoing keeps working and is not used up by the first
    // minimize.
    for (int i = 0; i < 2; ++i) {
        about->showMinimized();
        // The window is still minimized right after the call, so the restore comes later, from the
        // event loop. That is why the next line waits.
        QVERIFY(about->isMinimized());
        QTRY_VERIFY(!about->isMinimized());
        QVERIFY(!(about->windowHandle()->windowStates() & Qt::WindowMinimized));
        QVERIFY(about->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), about.data());
    }
    about->close();
    QTRY_VERIFY(!about);
}

void AboutTest::reopeningRightAfterOkShowsANewWindow() {
    Form1 form;
    form.show();
    Action(form, "var")->trigger();
    QPointer<frmAbout> first = form.about();
    QVERIFY(QTest::qWaitForWindowExposed(first));

    // OK leaves the window to a deferred delete; バージョン comes before it runs.
    QTest::mouseClick(first->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    // Still alive though already closed and hidden. This is the moment in which reusing the old
    // pointer would bring up a window about to be deleted.
    QVERIFY(first);
    Action(form, "var")->trigger();
    QCOMPARE(VisibleAbouts(), 1);

    Settle();
    QVERIFY(first.isNull());
    // The old window's late delete must not clear Form1's hold on the new one.
    QVERIFY(form.about());
    QVERIFY(form.about()->isVisible());
    QCOMPARE(VisibleAbouts(), 1);
}

void AboutTest::boardStaysPlayableWhileOpen() {
    // A single prepared draw makes the game's answer repeatable, so the picture that ends up at
    // index 9 can be named below.
    Form1 form(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(9)}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "var")->trigger();
    QVERIFY(form.about());
    Action(form, "hajime")->trigger();
    // Control names do not match board indices: a click on Image3 is read back at face 1, one on
    // Image11 at face 9.
    QTest::mouseClick(form.findChild<PictureCell*>("Image3"), Qt::LeftButton);
    QCOMPARE(form.board().face(1).pictureName(), "Image2");
    QTest::mouseClick(form.findChild<PictureCell*>("Image11"), Qt::LeftButton);
    QCOMPARE(form.board().face(9).pictureName(), "Image12");
    QVERIFY(form.about()->isVisible());
}

void AboutTest::programEndsWithItsLastWindow() {
    // Quitting on the last window happens only inside the event loop, so run it.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QPointer<Form1> form = new Form1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Action(*form, "var")->trigger();
    QPointer<frmAbout> about = form->about();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    bool runsOnWithoutForm = false;
    QTimer closeForm, closeAbout, giveUp;
    // Each fires once. The main window closes at 0 ms, the About window at 500 ms, and 10 seconds
    // is the limit for the whole run.
    for (QTimer* t : {&closeForm, &closeAbout, &giveUp}) t->setSingleShot(true);
    connect(&closeForm, &QTimer::timeout, [&] { form->close(); });
    connect(&closeAbout, &QTimer::timeout, [&] {
        // Stored and checked after the loop, because a QVERIFY in here would return from the
        // lambda alone and the test would carry on.
        runsOnWithoutForm = form.isNull() && about && about->isVisible();
        // Sent even when the flag came out false, so the loop can still end by itself.
        if (about) QTest::keyClick(about, Qt::Key_Escape);
    });
    // A program that fails to quit ends with status 2, which the comparison with 0 reports,
    // instead of hanging the test.
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    closeForm.start(0);
    closeAbout.start(500);
    giveUp.start(10000);
    const int status = QApplication::exec();
    Settle();
    QVERIFY2(runsOnWithoutForm, "closing the main window must leave the About window running");
    QCOMPARE(status, 0);
    QVERIFY(about.isNull());
}

void AboutTest::sysInfoWithoutRegistryShowsTheMessage() {
    QList<Opened> opened;
    QPointer<frmAbout> about = MakeAbout(&opened);
    QString text, title;
    bool onlyOk = false, noIcon = false;
    // StartSysInfo() does not return while its message box is open. The timer fires inside the
    // box's own event loop, reads the box and then accepts it, which lets the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        title = box->windowTitle();
        onlyOk = box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Ok;
        noIcon = box->icon() == QMessageBox::NoIcon;
        box->accept();
    });
    about->StartSysInfo();
    QCOMPARE(text, QString::fromUtf8("現時点ではｼｽﾃﾑ情報を使用できません"));
    QCOMPARE(title, QString("Project1"));
    QVERIFY(onlyOk);
    QVERIFY(noIcon);

    // HKEY_LOCAL_MACHINE as a signed 32-bit number: 0x80000002 becomes -2147483646.
    std::int32_t root = static_cast<std::int32_t>(0x80000002u);
    std::string key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", value = "PATH", result = "x";
    // A failed lookup clears the result, so the "x" put in beforehand must be gone and cannot pass
    // for a value that was read.
    QVERIFY(!about->GetKeyValue(root, key, value, result));
    QCOMPARE(result, std::string());
}

// Supplies a main() that creates the QApplication and then runs the private slots, with each _data
// function filling the table for the test it is named after.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
