#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "FontCoverage.h"

using quorvane::FontCoverage;
using quorvane::NoFaceMenuStyle;

// Runs with no font installed at all, where Qt draws every character as a box.
namespace {

QStringList qtWarnings;
QtMessageHandler previousHandler = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) qtWarnings << message;
    previousHandler(type, context, message);
}

// Paints a menu of the game's two items with the style; the Qt warnings it gave.
QStringList PaintMenu(QStyle* style, QImage* image) {
    QMenu menu;
    menu.setStyle(style);
    menu.addAction(QStringLiteral("はじめから"));
    menu.addAction(QStringLiteral("バージョン"));
    menu.adjustSize();
    qtWarnings.clear();
    *image = menu.grab().toImage();
    return qtWarnings;
}

// Whether anything but the menu's background is drawn in the item's caption area.
bool CaptionDrawn(const QImage& image) {
    const QColor background = image.pixelColor(2, image.height() / 2);
    const QRect area(image.width() / 3, 0, image.width() / 3, image.height() / 2);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background) return true;
    return false;
}

}  // namespace

class FontCoverageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(Collect); }
    void boxesAreNotDrawn();
    void menuWarnsOfNoSizeWithTheBaseStyleOnly();
};

void FontCoverageTest::boxesAreNotDrawn() {
    // Qt's box engine gives no glyph 0: the boxes must not count as drawn, Japanese or not.
    QVERIFY(!FontCoverage::CanDraw(QStringLiteral("メニュー"), QApplication::font()));
    QVERIFY(!FontCoverage::CanDraw(QStringLiteral("OK"), QApplication::font()));
}

void FontCoverageTest::menuWarnsOfNoSizeWithTheBaseStyleOnly() {
    QImage image;
    // The base style warns: the test sees the fault it guards against.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(PaintMenu(fusion.get(), &image).join(' ').contains(QStringLiteral("Point size")));
    NoFaceMenuStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList warnings = PaintMenu(&style, &image);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    // The captions are still drawn, as the boxes they are.
    QVERIFY(CaptionDrawn(image));
    if (qEnvironmentVariableIsSet("FONT_COVERAGE_SAVE"))
        image.save(qEnvironmentVariable("FONT_COVERAGE_SAVE"));
}

QTEST_MAIN(FontCoverageTest)
#include "FontCoverageTest.moc"
