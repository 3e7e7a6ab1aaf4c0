#include "PictureSet.h"

#include <emscripten.h>

#include "PictureNames.h"

// The page asks the one rule for a picture's edge on the screen and whether the set's own pixels
// are that edge.
extern "C" EMSCRIPTEN_KEEPALIVE int qv_picture_edge(double pixelRatio) {
    return quorvane::DevicePictureEdge(pixelRatio);
}
extern "C" EMSCRIPTEN_KEEPALIVE int qv_picture_exact(int deviceEdge) {
    return quorvane::ArtworkIsExact(deviceEdge) ? 1 : 0;
}

namespace {

// clang-format off
// Between whole ratios the browser would shrink the set as it draws, which leaves lettering
// ragged, and the board's place on the screen may fall between device pixels, which blurs it.
// So here each picture is resampled smoothly once per ratio from its hidden holder, which srcset
// gives the set for this ratio, to the screen's own edge; every cell showing it takes that
// image, and the board is moved by the fraction of a pixel that puts it on whole device pixels.
EM_JS(void, qv_draw_sharp, (), {
    const sharp = new Map();  // ratio -> (picture"s file -> object URL)
    const original = new WeakMap();  // cell -> the srcset it was given
    let ratio = 0, made = null;
    const name = (img) => (img.getAttribute("src") || "").replace(".png", "");
    const apply = (img) => {
        const url = made && made.get(name(img));
        if (url) {
            if (!img.srcset.startsWith("blob:")) original.set(img, img.srcset);
            img.srcset = url + " " + ratio + "x";
            // Already the screen's pixels: the browser is to put them one for one, not filter
            // them again across the fraction of a pixel that CSS sizes cannot reach.
            img.style.imageRendering = "pixelated";
        } else if (img.srcset.startsWith("blob:") && original.has(img)) {
            img.srcset = original.get(img);
            img.style.imageRendering = "";
        }
    };
    const cells = () => document.querySelectorAll("#client img");
    const align = () => {
        const client = document.getElementById("client");
        if (!client) return;
        client.style.translate = "";
        // The browser puts the board on whole CSS pixels, then scales: what is left between
        // device pixels, the board is moved back by.
        const r = client.getBoundingClientRect(), d = devicePixelRatio;
        const off = (at) => Math.round(at) * d - Math.round(Math.round(at) * d);
        const dx = off(r.left), dy = off(r.top);
        if (dx || dy) client.style.translate = (-dx / d) + "px " + (-dy / d) + "px";
    };
    // A host whose policy leaves out img-src blob: refuses the images made here; then every
    // picture keeps the browser"s own drawing rather than going blank.
    const loads = (url) => new Promise((done) => {
        const probe = new Image();
        probe.onload = () => done(true);
        probe.onerror = () => done(false);
        probe.src = url;
    });
    let allowed = null;
    const make = async (forRatio, edge, table) => {
        for (const holder of document.querySelectorAll("#holders img")) {
            try {
                await holder.decode();
                const bitmap = await createImageBitmap(holder, {
                    resizeWidth: edge, resizeHeight: edge, resizeQuality: "high"});
                const canvas = document.createElement("canvas");
                canvas.width = canvas.height = edge;
                canvas.getContext("2d").drawImage(bitmap, 0, 0);
                const blob = await new Promise((done) => canvas.toBlob(done));
                if (!blob) continue;
                const url = URL.createObjectURL(blob);
                if (allowed === null) allowed = await loads(url);
                if (!allowed) {
                    URL.revokeObjectURL(url);
                    return;
                }
                table.set(holder.id, url);
            } catch (e) {
                // That picture keeps the browser"s own drawing.
            }
            if (ratio !== forRatio) return;
        }
        if (ratio === forRatio) cells().forEach(apply);
    };
    const follow = () => {
        align();
        if (devicePixelRatio === ratio) return;
        ratio = devicePixelRatio;
        const edge = _qv_picture_edge(ratio);
        made = _qv_picture_exact(edge) ? null : sharp.get(ratio) || null;
        if (!made && !_qv_picture_exact(edge)) {
            made = new Map();
            sharp.set(ratio, made);
            make(ratio, edge, made);
        }
        cells().forEach(apply);
        matchMedia("(resolution: " + ratio + "dppx)").addEventListener("change", follow, {once: true});
    };
    // A cell given another picture takes its sharp image before it is drawn.
    new MutationObserver((changes) => {
        for (const change of changes)
            if (change.attributeName === "src") apply(change.target);
    }).observe(document.getElementById("client"), {subtree: true, attributes: true,
                                                   attributeFilter: ["src"]});
    addEventListener("resize", align);
    follow();
});
// clang-format on

}  // namespace

namespace quorvane {

std::string PictureSet::Source(Picture picture) { return PictureFileName(picture, 1); }

std::string PictureSet::SourceSet(Picture picture) {
    std::string set;
    for (int scale = 2; scale <= kLargestArtworkScale; ++scale)
        set += (set.empty() ? "" : ", ") + PictureFileName(picture, scale) + " " +
               std::to_string(scale) + "x";
    return set;
}

std::string PictureSet::Icon() { return "icon.png"; }

void PictureSet::DrawSharp() { qv_draw_sharp(); }

}  // namespace quorvane
