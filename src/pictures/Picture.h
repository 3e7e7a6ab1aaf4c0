#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

inline constexpr std::size_t kPictureCount = 21;

// Every picture, in holder order.
inline constexpr std::array<Picture, kPictureCount> kAllPictures = [] {
    std::array<Picture, kPictureCount> all{Picture::Image1, Picture::Image2};
    for (std::size_t i = 2; i < kPictureCount; ++i) all[i] = static_cast<Picture>(10 + i);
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

// "Image13": the holder's name, also the base name of the artwork's files.
inline std::string PictureName(Picture picture) {
    return "Image" + std::to_string(PictureNumber(picture));
}

}  // namespace quorvane
