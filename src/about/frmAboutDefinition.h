#pragma once

#include <array>
#include <cstdint>

#include "ControlDefinition.h"
#include "HomePage.h"

namespace quorvane {

// The About window as designed, for every toolkit: captions (UTF-8) and places in twips. The
// wide blanks are U+3000 and the colons U+FF1A, so the colons line up under one another.
struct frmAboutDefinition {
    static constexpr const char* kName = "frmAbout";
    static constexpr const char* kCaption = "バージョン";
    static constexpr TwipRect kClient{6840, 4140, 5400, 3030};

    static constexpr const char* kHomePage = QUORVANE_HOMEPAGE;

    // Single left-aligned lines without border.
    static constexpr std::array<ControlDefinition, 5> kLabels{{
        {"Label1", "ソフト　　　　：　Quorvane", {960, 360, 3855, 255}},
        {"Label2", "バージョン　：　1.00", {960, 720, 3855, 255}},
        {"Label3", "製作 　　　　：　ぽむる", {960, 1080, 3855, 255}},
        {"Label4", "ホームページ　：　Ｋｅｓｐｉｒｏ", {960, 1440, 3855, 255}},
        {"Label5", kHomePage, {960, 1680, 4335, 255}},
    }};
    // What a screen reader calls Label5. Orca reads with a dialog only its labels of three
    // words or more, and the address alone is one; so it is named with what it is, in the
    // captions' manner.
    static constexpr const char* kLabel5Spoken = "アドレス　：　" QUORVANE_HOMEPAGE;

    // In focus order: cmdOK first, the default and the cancel button; then Command1.
    static constexpr ControlDefinition kcmdOK{"cmdOK", "OK", {3720, 2640, 1380, 345}};
    static constexpr ControlDefinition kCommand1{"Command1", "ＨＰへ行く", {3720, 2040, 1335, 375}};

    // Every control that shows a caption in the window's font.
    static constexpr std::array<ControlDefinition, 7> kCaptioned{
        kLabels[0], kLabels[1], kLabels[2], kLabels[3], kLabels[4], kcmdOK, kCommand1};

    // A white separator between the buttons; its right end lies past the client area.
    static constexpr const char* kLine1 = "Line1";
    static constexpr TwipLine kLine1Ends{120, 2520, 5669, 2520};
    static constexpr int kLine1WidthPixels = 2;
    static constexpr std::uint32_t kLine1Rgb = 0xFFFFFF;
};

}  // namespace quorvane
