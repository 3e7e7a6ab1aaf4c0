#include "PictureSet.h"

#include <QImageReader>

namespace quorvane {

QStringList PictureSet::names() {
    QStringList list{QStringLiteral("Image1"), QStringLiteral("Image2")};
    for (int n = 12; n <= 30; ++n) list << QStringLiteral("Image%1").arg(n);
    return list;
}

QString PictureSet::resourcePath(const QString& name, int scale) {
    return scale == 1 ? QStringLiteral(":/pictures/%1.png").arg(name)
                      : QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(scale);
}

PictureSet::PictureSet(qreal devicePixelRatio) {
    const int scale = devicePixelRatio > 1.0 ? 2 : 1;
    const QStringList all = names();
    pictures_.reserve(all.size());
    for (const QString& name : all) {
        QImageReader reader(resourcePath(name, scale));
        QPixmap pixmap = QPixmap::fromImage(reader.read());
        pixmap.setDevicePixelRatio(scale);
        pictures_.insert(name, pixmap);
    }
    icon_.addFile(QStringLiteral(":/pictures/icon.png"), QSize(32, 32));
}

QPixmap PictureSet::picture(const QString& name) const { return pictures_.value(name); }

}  // namespace quorvane
