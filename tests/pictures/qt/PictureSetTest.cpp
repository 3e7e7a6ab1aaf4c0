#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "PictureSet.h"

using quorvane::PictureSet;

class PictureSetTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsFiftyLogicalPixels_data();
    void everyPictureIsFiftyLogicalPixels();
    void tilesRebuildTheirMaster_data();
    void tilesRebuildTheirMaster();
    void iconIsSmallSixteenColourAndTransparent();
    void picturesAreSharedNotCopied();
    void everyHolderNumberIsAPictureOnce();
};

void PictureSetTest::everyPictureIsFiftyLogicalPixels_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2, 3, 4})
        QTest::addRow("%dx", scale) << qreal(scale) << 50 * scale << scale;
    QTest::newRow("1.5") << 1.5 << 75 << 2;
    QTest::newRow("2.5") << 2.5 << 125 << 3;
}

// At a whole ratio the set as drawn; between, the set above resampled to the screen's pixels,
// with the screen's ratio, so that it is drawn one for one and still covers 50 logical pixels.
void PictureSetTest::everyPictureIsFiftyLogicalPixels() {
    QFETCH(qreal, ratio);
    QFETCH(int, edge);
    QFETCH(int, scale);
    const PictureSet set(ratio);
    QCOMPARE(set.scale(), scale);
    for (quorvane::Picture picture : quorvane::kAllPictures) {
        const QPixmap pm = set.picture(picture);
        QVERIFY2(!pm.isNull(), quorvane::PictureName(picture).c_str());
        QCOMPARE(pm.size(), QSize(edge, edge));
        QCOMPARE(pm.devicePixelRatio(), ratio);
        QCOMPARE(pm.deviceIndependentSize(), QSizeF(50, 50));
    }
}

void PictureSetTest::tilesRebuildTheirMaster_data() {
    QTest::addColumn<QString>("master");
    QTest::addColumn<int>("firstTile");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2, 3, 4}) {
        QTest::addRow("title %dx", scale) << "title" << 13 << scale;
        QTest::addRow("out %dx", scale) << "out" << 22 << scale;
    }
}

void PictureSetTest::tilesRebuildTheirMaster() {
    QFETCH(QString, master);
    QFETCH(int, firstTile);
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QImage want = QImage(QStringLiteral(":/masters/%1%2.png").arg(master, suffix))
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(want.size(), QSize(150 * scale, 150 * scale));

    const PictureSet set(scale);
    const int tile = 50 * scale;
    QImage rebuilt(want.size(), QImage::Format_ARGB32);
    rebuilt.fill(Qt::transparent);
    QPainter p(&rebuilt);
    for (int n = 1; n <= 9; ++n) {
        QImage img = set.picture(static_cast<quorvane::Picture>(firstTile + n - 1)).toImage();
        img.setDevicePixelRatio(1);  // place device pixels
        p.drawImage(QPoint((n - 1) % 3 * tile, (n - 1) / 3 * tile), img);
    }
    p.end();
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (rebuilt.pixel(x, y) != want.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at (%1, %2)").arg(x).arg(y)));
}

void PictureSetTest::iconIsSmallSixteenColourAndTransparent() {
    const PictureSet set;
    QCOMPARE(set.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage icon =
        QImage(QStringLiteral(":/pictures/icon.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = icon.pixel(x, y);
            // Fully transparent pixels count as one colour whatever red, green and blue they hold,
            // so fifteen others fit beside them.
            colours.insert(qAlpha(c) == 0 ? 0 : c);
        }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QVERIFY(qAlpha(icon.pixel(16, 16)) == 255);
}

void PictureSetTest::picturesAreSharedNotCopied() {
    const PictureSet set;
    using quorvane::Picture;
    // Pixmaps that share their data have the same cacheKey; the second check keeps the first from
    // passing just because all keys are equal.
    QCOMPARE(set.picture(Picture::Image1).cacheKey(), set.picture(Picture::Image1).cacheKey());
    QVERIFY(set.picture(Picture::Image1).cacheKey() != set.picture(Picture::Image2).cacheKey());
}

void PictureSetTest::everyHolderNumberIsAPictureOnce() {
    // The holders are Image1, Image2 and Image12 to Image30, each a slot of its own.
    QList<int> numbers;
    for (quorvane::Picture picture : quorvane::kAllPictures) {
        numbers << quorvane::PictureNumber(picture);
        // The index is the place in the list, not the number: Image12 comes third and has index 2.
        QCOMPARE(quorvane::PictureIndex(picture), std::size_t(numbers.size() - 1));
    }
    QList<int> want{1, 2};
    for (int n = 12; n <= 30; ++n) want << n;
    QCOMPARE(numbers, want);
    QCOMPARE(quorvane::PictureName(quorvane::Picture::Image30), std::string("Image30"));
}

QTEST_MAIN(PictureSetTest)
#include "PictureSetTest.moc"
