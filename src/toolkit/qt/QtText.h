#pragma once

#include <QRect>
#include <QString>

#include "Twips.h"

namespace quorvane {

// The program's UTF-8 captions and stored places as Qt takes them.
inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

inline QRect Pixels(TwipRect place) {
    const PixelBox box = TwipsToPixels(place);
    return QRect(box.left, box.top, box.width, box.height);
}

}  // namespace quorvane
