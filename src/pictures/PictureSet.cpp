#include "PictureSet.h"

#include <QImageReader>

namespace quorvane {

QString PictureSet::resourcePath(Picture picture, int scale) {
    const QString name = QString::fromStdString(PictureName(picture));
    return scale == 1 ? QStringLiteral(":/pictures/%1.png").arg(name)
                      : QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(scale);
}

PictureSet::PictureSet(qreal devicePixelRatio) {
    const int scale = devicePixelRatio > 1.0 ? 2 : 1;
    for (Picture picture : kAllPictures) {
        QImageReader reader(resourcePath(picture, scale));
        QPixmap pixmap = QPixmap::fromImage(reader.read());
        pixmap.setDevicePixelRatio(scale);
        pictures_[PictureIndex(picture)] = pixmap;
    }
    icon_.addFile(QStringLiteral(":/pictures/icon.png"), QSize(32, 32));
}

}  // namespace quorvane
