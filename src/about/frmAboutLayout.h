#pragma once

#include <algorithm>
#include <array>
#include <functional>

#include "FontScale.h"
#include "Twips.h"
#include "frmAboutDefinition.h"

namespace quorvane {

// A place in pixels: left, top, width, height.
struct PixelBox {
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const PixelBox&) const = default;
};

// What a text measures, in pixels.
struct TextExtent {
    int width, height;
};

// The About window's places at one density in the font it shows. Every control keeps at least
// its designed place, grown by the font's scale as any layout is; a caption that still does
// not fit (a face wider than the one designed for draws the same points wider) grows its
// control to the right and down until it does. The client area grows to hold every control
// with the gap it was designed with to the right and bottom edges; the window's position is
// the stored one, whatever the font.
struct frmAboutLayout {
    // The caption's extent in the chosen font.
    using Measure = std::function<TextExtent(const char* caption)>;

    std::array<PixelBox, frmAboutDefinition::kLabels.size()> labels;
    PixelBox cmdOK, Command1;
    PixelBox client;

    // `scale` is the font's FontScale; `buttonEdge` what a button's border takes of its width
    // and height, both sides together.
    static frmAboutLayout For(int dpi, double scale, const Measure& measure,
                              TextExtent buttonEdge) {
        using D = frmAboutDefinition;
        const PixelBox designed = Pixels(FontScale::Place(D::kClient, scale), dpi);
        frmAboutLayout layout{};
        layout.client = {TwipsToPixels(D::kClient.left, dpi), TwipsToPixels(D::kClient.top, dpi),
                         designed.width, designed.height};
        const auto fit = [&](const ControlDefinition& control, TextExtent edge) {
            PixelBox box = Pixels(FontScale::Place(control.place, scale), dpi);
            const TextExtent caption = measure(control.caption);
            const int gapRight = designed.width - box.right();
            const int gapBottom = designed.height - box.bottom();
            box.width = std::max(box.width, caption.width + edge.width);
            box.height = std::max(box.height, caption.height + edge.height);
            layout.client.width = std::max(layout.client.width, box.right() + gapRight);
            layout.client.height = std::max(layout.client.height, box.bottom() + gapBottom);
            return box;
        };
        for (std::size_t i = 0; i < D::kLabels.size(); ++i)
            layout.labels[i] = fit(D::kLabels[i], {0, 0});
        layout.cmdOK = fit(D::kcmdOK, buttonEdge);
        layout.Command1 = fit(D::kCommand1, buttonEdge);
        return layout;
    }

private:
    static PixelBox Pixels(TwipRect r, int dpi) {
        return {TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.width, dpi),
                TwipsToPixels(r.height, dpi)};
    }
};

}  // namespace quorvane
