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
    // For a screen of this ratio: the artwork the ratio takes, resampled smoothly to the
    // screen's pixels where they differ; either way every picture is 50 x 50 logical pixels.
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    const QPixmap& picture(Picture picture) const;
    const QIcon& windowIcon() const { return icon_; }

    // 1 to 4: which artwork a screen of this ratio gets.
    static int ScaleFor(qreal devicePixelRatio) { return ArtworkScale(devicePixelRatio); }
    int scale() const { return scale_; }
    qreal devicePixelRatio() const { return ratio_; }
    // Whether the picture was asked for already.
    bool isDecoded(Picture picture) const { return !pictures_[PictureIndex(picture)].isNull(); }

    // Resource path of a picture at scale 1 to 4.
    static QString resourcePath(Picture picture, int scale);

private:
    qreal ratio_;
    int scale_;
    int edge_;
    mutable std::array<QPixmap, kPictureCount> pictures_;
    QIcon icon_;
};

}  // namespace quorvane
