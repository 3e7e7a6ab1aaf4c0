#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <array>

#include "Picture.h"

namespace quorvane {

// The built-in pictures, decoded once and handed out as shared pixmaps:
// every copy of a returned QPixmap is the same image (same cacheKey()).
class PictureSet {
public:
    // devicePixelRatio above 1 picks the 100 x 100 artwork; either way every
    // picture is 50 x 50 logical pixels.
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    const QPixmap& picture(Picture picture) const { return pictures_[PictureIndex(picture)]; }
    const QIcon& windowIcon() const { return icon_; }

    // Resource path of a picture at scale 1 or 2.
    static QString resourcePath(Picture picture, int scale);

private:
    std::array<QPixmap, kPictureCount> pictures_;
    QIcon icon_;
};

}  // namespace quorvane
