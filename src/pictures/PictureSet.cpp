#include "PictureSet.h"

#include <QImageReader>

namespace quorvane {

QString PictureSet::resourcePath(Picture picture, int scale) {
    const QString name = QString::fromStdString(PictureName(picture));
    return scale == 1 ? QStringLiteral(":/pictures/%1.png").arg(name)
                      : QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(scale);
}

PictureSet::PictureSet(qreal devicePixelRatio) : scale_(ScaleFor(devicePixelRatio)) {
    // Given a size, QIcon decodes the file only when a window first needs the icon.
    icon_.addFile(QStringLiteral(":/pictures/icon.png"), QSize(32, 32));
}

const QPixmap& PictureSet::picture(Picture picture) const {
    QPixmap& pixmap = pictures_[PictureIndex(picture)];
    if (pixmap.isNull()) {
        QImageReader reader(resourcePath(picture, scale_));
        pixmap = QPixmap::fromImage(reader.read());
        Q_ASSERT(!pixmap.isNull());  // every picture is compiled in
        pixmap.setDevicePixelRatio(scale_);
    }
    return pixmap;
}

}  // namespace quorvane
