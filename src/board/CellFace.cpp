#include "CellFace.h"

namespace quorvane {

std::string CellFace::pictureName() const {
    switch (kind) {
        case Kind::TitleTile:
            return "Image" + std::to_string(12 + tile);
        case Kind::Hidden:
            return "Image1";
        case Kind::Safe:
            return "Image2";
        case Kind::Dead:
            return "Image12";
        case Kind::OutTile:
            return "Image" + std::to_string(21 + tile);
    }
    return {};
}

}  // namespace quorvane
