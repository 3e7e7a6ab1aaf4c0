// Prints the About window's designed places at 96 dpi in the design's own font size, one
// control a line: "name left top width height" in pixels of its client area, from the same
// table and layout rule the windows use. The web test compares the page's window with it.
#include <cstdio>

#include "frmAboutLayout.h"

int main() {
    using quorvane::frmAboutDefinition;
    using quorvane::frmAboutLayout;
    using quorvane::PixelBox;
    // A caption measured as nothing leaves every control at its designed place and size.
    const auto nothing = [](const char*) { return quorvane::TextExtent{0, 0}; };
    const frmAboutLayout layout = frmAboutLayout::For(96, 1.0, nothing, {0, 0});
    const auto print = [](const char* name, const PixelBox& box) {
        std::printf("%s %d %d %d %d\n", name, box.left, box.top, box.width, box.height);
    };
    for (std::size_t i = 0; i < frmAboutDefinition::kLabels.size(); ++i)
        print(frmAboutDefinition::kLabels[i].name, layout.labels[i]);
    print(frmAboutDefinition::kcmdOK.name, layout.cmdOK);
    print(frmAboutDefinition::kCommand1.name, layout.Command1);
    print("client", {0, 0, layout.client.width, layout.client.height});
    return 0;
}
