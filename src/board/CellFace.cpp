/*
 * Recovers a face's kind and tile number from its picture's number alone, since the picture is all
 * a CellFace stores.
 */
#include "CellFace.h"

namespace quorvane {

CellFace::Kind CellFace::kind() const {
    switch (picture_) {
        case Picture::Image1:
            return Kind::Hidden;
        case Picture::Image2:
            return Kind::Safe;
        case Picture::Image12:
            return Kind::Dead;
        default:
            return PictureNumber(picture_) <= PictureNumber(TitleTilePicture(9)) ? Kind::TitleTile
                                                                                 : Kind::OutTile;
    }
}

int CellFace::tile() const {
    switch (kind()) {
        case Kind::TitleTile:
            // Title tiles are pictures 13 to 21 and out tiles 22 to 30: 13 - 12 and 22 - 21 both
            // give tile 1.
            return PictureNumber(picture_) - 12;
        case Kind::OutTile:
            return PictureNumber(picture_) - 21;
        default:
            return 0;
    }
}

}  // namespace quorvane
