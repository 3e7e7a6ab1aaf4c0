#pragma once

#include <string>

namespace quorvane {

// What one cell shows. Tiles carry their number 1..9; the other kinds ignore it.
struct CellFace {
    enum class Kind { TitleTile, Hidden, Safe, Dead, OutTile };

    Kind kind = Kind::Hidden;
    int tile = 0;

    static CellFace TitleTile(int n) { return {Kind::TitleTile, n}; }
    static CellFace Hidden() { return {Kind::Hidden, 0}; }
    static CellFace Safe() { return {Kind::Safe, 0}; }
    static CellFace Dead() { return {Kind::Dead, 0}; }
    static CellFace OutTile(int n) { return {Kind::OutTile, n}; }

    // Name of the built-in picture that shows this face ("Image1", "Image13", ...).
    std::string pictureName() const;

    friend bool operator==(const CellFace& a, const CellFace& b) {
        return a.kind == b.kind && (a.tile == b.tile || !a.isTile());
    }

private:
    bool isTile() const { return kind == Kind::TitleTile || kind == Kind::OutTile; }
};

}  // namespace quorvane
