#include "PictureSet.h"

#include <QImageReader>

#include "Resample.h"

namespace quorvane {

namespace {

// Decodes a compiled-in PNG with the built-in decoder. A reader left to
// detect the format asks every image format plugin first whether it reads
// "png", loading each of them; none is needed here.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The artwork at `edge` device pixels: as drawn when that is its size, else resampled smoothly.
QImage AtEdge(QImage image, int edge) {
    if (image.width() == edge) return image;
    image = image.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> pixels = ResampleSmooth(
        image.constBits(), image.width(), image.height(), image.bytesPerLine(), edge, edge);
    QImage scaled(edge, edge, QImage::Format_RGB32);
    for (int y = 0; y < edge; ++y)
        std::copy_n(pixels.data() + y * edge * 4, edge * 4, scaled.scanLine(y));
    return scaled;
}

}  // namespace

QString PictureSet::resourcePath(Picture picture, int scale) {
    return QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(picture, scale));
}

PictureSet::PictureSet(qreal devicePixelRatio)
    : ratio_(devicePixelRatio),
      scale_(ScaleFor(devicePixelRatio)),
      edge_(DevicePictureEdge(devicePixelRatio)) {
    // The window needs its icon as it is first shown, so decoding it now costs
    // nothing; QIcon::addFile would probe the file with every image plugin.
    icon_.addPixmap(QPixmap::fromImage(ReadPng(QStringLiteral(":/pictures/icon.png"))));
}

const QPixmap& PictureSet::picture(Picture picture) const {
    QPixmap& pixmap = pictures_[PictureIndex(picture)];
    if (pixmap.isNull()) {
        pixmap = QPixmap::fromImage(AtEdge(ReadPng(resourcePath(picture, scale_)), edge_));
        Q_ASSERT(!pixmap.isNull());  // every picture is compiled in
        // The screen's own ratio, so that the painter puts the pixels one for one.
        pixmap.setDevicePixelRatio(ArtworkIsExact(edge_) ? scale_ : ratio_);
    }
    return pixmap;
}

}  // namespace quorvane
