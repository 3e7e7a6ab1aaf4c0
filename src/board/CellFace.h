#pragma once

#include <cassert>
#include <string>

#include "Picture.h"

namespace quorvane {

// What one cell shows: exactly one of the built-in pictures. Tiles carry
// their number 1..9; asking for another is a caller's error, caught by an
// assertion in debug builds and clamped into range otherwise.
class CellFace {
public:
    enum class Kind { TitleTile, Hidden, Safe, Dead, OutTile };

    constexpr CellFace() = default;  // hidden

    static constexpr CellFace TitleTile(int n) { return CellFace(TitleTilePicture(Tile(n))); }
    static constexpr CellFace Hidden() { return CellFace(Picture::Image1); }
    static constexpr CellFace Safe() { return CellFace(Picture::Image2); }
    static constexpr CellFace Dead() { return CellFace(Picture::Image12); }
    static constexpr CellFace OutTile(int n) { return CellFace(OutTilePicture(Tile(n))); }

    constexpr Picture picture() const { return picture_; }
    Kind kind() const;
    // 1..9 for the tiles, 0 for the other kinds.
    int tile() const;
    // "Image1", "Image13", ...
    std::string pictureName() const { return PictureName(picture_); }

    friend constexpr bool operator==(CellFace a, CellFace b) { return a.picture_ == b.picture_; }

private:
    constexpr explicit CellFace(Picture picture) : picture_(picture) {}
    static constexpr int Tile(int n) {
        assert(n >= 1 && n <= 9);
        return n < 1 ? 1 : n > 9 ? 9 : n;
    }

    Picture picture_ = Picture::Image1;
};

}  // namespace quorvane
