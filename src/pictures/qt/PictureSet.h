#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <array>

#include "Picture.h"
#include "PictureNames.h"

namespace quorvane {

// The built-in pictures at one scale, each decoded on first use and then
// handed out as the same shared pixmap: every copy of a returned QPixmap is
// that image (same cacheKey()). The first screen needs only the nine title
// tiles, so the start decodes only those.
class PictureSet {
public:
    // devicePixelRatio above 1 picks the 100 x 100 artwork; either way every
    // picture is 50 x 50 logical pixels.
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    const QPixmap& picture(Picture picture) const;
    const QIcon& windowIcon() const { return icon_; }

    // 1 or 2: which artwork a screen of this ratio gets.
    static int ScaleFor(qreal devicePixelRatio) { return ArtworkScale(devicePixelRatio); }
    int scale() const { return scale_; }
    // Whether the picture was asked for already.
    bool isDecoded(Picture picture) const { return !pictures_[PictureIndex(picture)].isNull(); }

    // Resource path of a picture at scale 1 or 2.
    static QString resourcePath(Picture picture, int scale);

private:
    int scale_;
    mutable std::array<QPixmap, kPictureCount> pictures_;
    QIcon icon_;
};

}  // namespace quorvane
