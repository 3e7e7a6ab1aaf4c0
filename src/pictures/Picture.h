#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "PictureNumbers.h"

namespace quorvane {

// The built-in pictures, numbered after the hidden holders that carry them
// (Image1, Image2, Image12 ... Image30). An enum rather than a name, so a
// misspelt picture cannot compile.
enum class Picture : std::uint8_t {
    Image1 = 1,    // question mark
    Image2 = 2,    // OK
    Image12 = 12,  // skull
    Image13,
    Image14,
    Image15,
    Image16,
    Image17,
    Image18,
    Image19,
    Image20,
    Image21,  // title
    Image22,
    Image23,
    Image24,
    Image25,
    Image26,
    Image27,
    Image28,
    Image29,
    Image30,  // game over
};

inline constexpr std::size_t kPictureCount = picture_numbers::kAll.size();

// Every picture, in holder order: the list in Pictures.cmake, which the resources come from.
inline constexpr std::array<Picture, kPictureCount> kAllPictures = [] {
    std::array<Picture, kPictureCount> all{};
    for (std::size_t i = 0; i < kPictureCount; ++i)
        all[i] = static_cast<Picture>(picture_numbers::kAll[i]);
    return all;
}();

// The holder's number: 1, 2, 12 ... 30.
constexpr int PictureNumber(Picture picture) { return static_cast<int>(picture); }

// Position in kAllPictures, for tables indexed by picture.
constexpr std::size_t PictureIndex(Picture picture) {
    const int number = PictureNumber(picture);
    return static_cast<std::size_t>(number <= 2 ? number - 1 : number - 10);
}

// Tile n (1..9) of the title and of the game-over picture.
constexpr Picture TitleTilePicture(int n) { return static_cast<Picture>(12 + n); }
constexpr Picture OutTilePicture(int n) { return static_cast<Picture>(21 + n); }

namespace picture_checks {
// The list and the enum agree: the same first and last picture, and every listed one at the
// place PictureIndex gives it, so none is missing, doubled or out of order.
constexpr bool ListIsTheEnum() {
    if (kAllPictures.front() != Picture::Image1 || kAllPictures.back() != Picture::Image30)
        return false;
    for (std::size_t i = 0; i < kPictureCount; ++i)
        if (PictureIndex(kAllPictures[i]) != i) return false;
    return true;
}
constexpr bool TitleTilesAreListed() {
    for (int n = 1; n <= 9; ++n)
        if (PictureNumber(TitleTilePicture(n)) != picture_numbers::kTitleTiles[n - 1]) return false;
    return true;
}
static_assert(ListIsTheEnum(), "Pictures.cmake lists other pictures than the enum Picture");
static_assert(TitleTilesAreListed(), "Pictures.cmake lists other title tiles");
}  // namespace picture_checks

// "Image13": the holder's name, also the base name of the artwork's files.
inline std::string PictureName(Picture picture) {
    return "Image" + std::to_string(PictureNumber(picture));
}

}  // namespace quorvane
