/*
 * Checks that the style supplies toolbar extension arrows without loading an image plugin, and
 * that they match those of the Fusion style it wraps. The first test looks for plugins in the
 * process's own memory map, so it must run before the second, which asks a bare Fusion style for
 * the same icons.
 */
#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <memory>

#include "ResourceIconStyle.h"

using quorvane::ResourceIconStyle;

namespace {

// A loaded library appears in the map with its path, and Qt keeps its image plugins in a folder
// called imageformats. Also false if the map cannot be opened.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

}  // namespace

class ResourceIconStyleTest : public QObject {
    Q_OBJECT
private slots:
    // First: the base style's arrows, asked for below, load the plugins.
    void arrowsLoadNoImagePlugin();
    void arrowsLookAsTheBaseStyles_data();
    void arrowsLookAsTheBaseStyles();
};

void ResourceIconStyleTest::arrowsLoadNoImagePlugin() {
    ResourceIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    // The icons must exist, or the plugin check below would pass without an arrow having been
    // made.
    QVERIFY(!style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    QVERIFY(
        !style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
    QVERIFY(!ImagePluginLoaded());
}

// The standard pixmap travels as an int and is cast back in the test.
void ResourceIconStyleTest::arrowsLookAsTheBaseStyles_data() {
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
}

// Same sizes and pixels as the style it wraps.
void ResourceIconStyleTest::arrowsLookAsTheBaseStyles() {
    QFETCH(int, pixmap);
    QFETCH(Qt::LayoutDirection, direction);
    const auto standard = QStyle::StandardPixmap(pixmap);
    QStyleOption option;
    option.direction = direction;

    ResourceIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = style.standardIcon(standard, &option);

    // A second Fusion instance, apart from the wrapped one, gives the expected icons.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = base->standardIcon(standard, &option);
    // Without any sizes the loop below would compare nothing and pass.
    QVERIFY(!expected.availableSizes().isEmpty());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (const QSize& size : expected.availableSizes())
        QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
}

QTEST_MAIN(ResourceIconStyleTest)
#include "ResourceIconStyleTest.moc"
