#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace quorvane {

// The built-in pictures, decoded once and handed out as shared pixmaps:
// every copy of a returned QPixmap is the same image (same cacheKey()).
class PictureSet {
public:
    // devicePixelRatio above 1 picks the 100 x 100 artwork; either way every
    // picture is 50 x 50 logical pixels.
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    // Null pixmap for a name that is not a picture of the set.
    QPixmap picture(const QString& name) const;
    const QIcon& windowIcon() const { return icon_; }

    // Image1, Image2, Image12 ... Image30.
    static QStringList names();
    // Resource path of a picture at scale 1 or 2.
    static QString resourcePath(const QString& name, int scale);

private:
    QHash<QString, QPixmap> pictures_;
    QIcon icon_;
};

}  // namespace quorvane
