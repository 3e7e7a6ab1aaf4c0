#pragma once

#include <algorithm>
#include <array>
#include <functional>

#include "FontScale.h"
#include "Twips.h"
#include "frmAboutDefinition.h"

namespace quorvane {

// What a text measures, in pixels.
struct TextExtent {
    int width, height;
};

// The About window's places at one density in the font it shows. Every control keeps at least
// its designed place, grown by the font's scale as any layout is; a caption that still does
// not fit (a face wider than the one designed for draws the same points wider) grows its
// control to the right and down until it does. The client area grows only where a control
// would come nearer its right or bottom edge than the nearest control was designed to; the
// window's position is the stored one, whatever the font.
struct frmAboutLayout {
    // The caption's extent in the chosen font.
    using Measure = std::function<TextExtent(const char* caption)>;

    std::array<PixelBox, frmAboutDefinition::kLabels.size()> labels;
    PixelBox cmdOK, Command1;
    PixelBox client;
    // The FontScale the places grew by, for what is drawn rather than placed.
    double scale = 1.0;

    // `scale` is the font's FontScale; `buttonEdge` what a button's border takes of its width
    // and height, both sides together.
    static frmAboutLayout For(int dpi, double scale, const Measure& measure,
                              TextExtent buttonEdge) {
        using D = frmAboutDefinition;
        const PixelBox designed = TwipsToPixels(FontScale::Place(D::kClient, scale), dpi);
        frmAboutLayout layout{};
        layout.scale = scale;
        layout.client = {TwipsToPixels(D::kClient.left, dpi), TwipsToPixels(D::kClient.top, dpi),
                         designed.width, designed.height};
        // The narrowest gaps to the right and bottom edges, as designed.
        int gapRight = designed.width, gapBottom = designed.height;
        const auto place = [&](const ControlDefinition& control) {
            const PixelBox box = TwipsToPixels(FontScale::Place(control.place, scale), dpi);
            gapRight = std::max(0, std::min(gapRight, designed.width - box.right()));
            gapBottom = std::max(0, std::min(gapBottom, designed.height - box.bottom()));
            return box;
        };
        for (std::size_t i = 0; i < D::kLabels.size(); ++i) layout.labels[i] = place(D::kLabels[i]);
        layout.cmdOK = place(D::kcmdOK);
        layout.Command1 = place(D::kCommand1);

        const auto fit = [&](PixelBox& box, const char* caption, TextExtent edge) {
            const TextExtent extent = measure(caption);
            box.width = std::max(box.width, extent.width + edge.width);
            box.height = std::max(box.height, extent.height + edge.height);
            layout.client.width = std::max(layout.client.width, box.right() + gapRight);
            layout.client.height = std::max(layout.client.height, box.bottom() + gapBottom);
        };
        for (std::size_t i = 0; i < D::kLabels.size(); ++i)
            fit(layout.labels[i], D::kLabels[i].caption, {0, 0});
        fit(layout.cmdOK, D::kcmdOK.caption, buttonEdge);
        fit(layout.Command1, D::kCommand1.caption, buttonEdge);
        return layout;
    }
};

}  // namespace quorvane
