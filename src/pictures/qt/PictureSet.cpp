#include "PictureSet.h"

#include <QImageReader>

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

}  // namespace

QString PictureSet::resourcePath(Picture picture, int scale) {
    return QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(picture, scale));
}

PictureSet::PictureSet(qreal devicePixelRatio) : scale_(ScaleFor(devicePixelRatio)) {
    // The window needs its icon as it is first shown, so decoding it now costs
    // nothing; QIcon::addFile would probe the file with every image plugin.
    icon_.addPixmap(QPixmap::fromImage(ReadPng(QStringLiteral(":/pictures/icon.png"))));
}

const QPixmap& PictureSet::picture(Picture picture) const {
    QPixmap& pixmap = pictures_[PictureIndex(picture)];
    if (pixmap.isNull()) {
        pixmap = QPixmap::fromImage(ReadPng(resourcePath(picture, scale_)));
        Q_ASSERT(!pixmap.isNull());  // every picture is compiled in
        pixmap.setDevicePixelRatio(scale_);
    }
    return pixmap;
}

}  // namespace quorvane
