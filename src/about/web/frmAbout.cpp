#include "frmAbout.h"

#include <cmath>
#include <utility>

#include "FontScale.h"
#include "HomePageOpener.h"
#include "LineGeometry.h"
#include "OkMessageBox.h"
#include "PictureSet.h"
#include "frmAboutDefinition.h"

namespace quorvane {
namespace {

std::string Px(int value) { return std::to_string(value) + "px"; }

void Place(const std::string& id, const PixelBox& box) {
    dom::SetStyle(id, "left", Px(box.left));
    dom::SetStyle(id, "top", Px(box.top));
    dom::SetStyle(id, "width", Px(box.width));
    dom::SetStyle(id, "height", Px(box.height));
}

// Rounds up so that a fraction is not cut off: 80.2 pixels take 81.
int Up(double pixels) { return static_cast<int>(std::ceil(pixels)); }

}  // namespace

frmAbout::frmAbout(std::function<void()> closed)
    : closed_(std::move(closed)),
      window_(frmAboutDefinition::kName, frmAboutDefinition::kCaption, PictureSet::Icon(),
              [this] { logic_.cmdOK_Click(); }),
      logic_(*this) {
    using D = frmAboutDefinition;
    const std::string client = window_.client();
    // The labels are the window's description, which a screen reader reads as it opens, as
    // it reads a desktop dialog's labels.
    std::string described;
    for (const ControlDefinition& label : D::kLabels) {
        dom::Create("div", label.name, client);
        dom::AddClass(label.name, "label");
        dom::SetText(label.name, label.caption);
        described += (described.empty() ? "" : " ") + std::string(label.name);
    }
    dom::SetAttribute(window_.id(), "aria-describedby", described);
    // Made in focus order.
    for (const ControlDefinition* button : {&D::kcmdOK, &D::kCommand1}) {
        dom::Create("button", button->name, client);
        dom::SetText(button->name, button->caption);
    }
    dom::Create("div", D::kLine1, client);
    dom::AddClass(D::kLine1, "line");

    // The page's text size grows the window as a larger font grows it on the desktop: the
    // design's 9 points are 12 CSS pixels.
    const double points = dom::FontPixels(client) * 72.0 / 96.0;
    const dom::Box edge = dom::Edges(D::kcmdOK.name);
    const frmAboutLayout layout =
        logic_.Layout(96, points, 96.0, {Up(edge.width), Up(edge.height)});
    window_.SetClientSize(layout.client.width, layout.client.height);
    for (std::size_t i = 0; i < D::kLabels.size(); ++i) {
        Place(D::kLabels[i].name, layout.labels[i]);
        dom::SetStyle(D::kLabels[i].name, "line-height", Px(layout.labels[i].height));
    }
    Place(D::kcmdOK.name, layout.cmdOK);
    Place(D::kCommand1.name, layout.Command1);
    const LineGeometry line =
        LineAt(FontScale::Ends(D::kLine1Ends, layout.scale), D::kLine1WidthPixels, 96);
    Place(D::kLine1, line.box);
    const std::uint32_t rgb = D::kLine1Rgb;
    dom::SetStyle(D::kLine1, "background",
                  "rgb(" + std::to_string(rgb >> 16) + "," + std::to_string((rgb >> 8) & 0xFF) +
                      "," + std::to_string(rgb & 0xFF) + ")");

    dom::Listeners& on = window_.listeners();
    on.Listen(D::kcmdOK.name, "click", [this] { logic_.cmdOK_Click(); });
    on.Listen(D::kCommand1.name, "click", [this] { logic_.Command1_Click(); });
    // OK is the cancel button, and the default one unless the other button takes the Enter.
    on.Listen(window_.id(), "keydown", [this] {
        if (dom::EventModified()) return;
        const std::string key = dom::EventKey();
        if (key == "Escape") {
            dom::PreventDefault();
            logic_.cmdOK_Click();
        } else if (key == "Enter" && dom::FocusedId() != D::kCommand1.name) {
            dom::PreventDefault();
            if (!dom::EventRepeat()) logic_.cmdOK_Click();
        }
    });
}

frmAbout::~frmAbout() = default;

void frmAbout::MoveClientTo(int left, int top) { window_.MoveClientTo(left, top); }

void frmAbout::MoveClientBeside(int left, int top, const dom::Box& other) {
    window_.MoveClientBeside(left, top, other);
}

void frmAbout::BringForward() {
    window_.Raise();
    // Focus already inside stays where it is, so Command1 can keep it.
    if (!dom::Contains(window_.id(), dom::FocusedId())) dom::Focus(frmAboutDefinition::kcmdOK.name);
}

void frmAbout::StartSysInfo() { logic_.StartSysInfo(); }

bool frmAbout::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                           std::string& KeyVal) {
    return logic_.GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void frmAbout::ShowMessage(const std::string& text, const std::string& title) {
    OkMessageBox::Show(text, title);
}

void frmAbout::OpenAddress(const std::string& address) { HomePageOpener::Open(address); }

void frmAbout::Close() {
    window_.Dismiss();
    // Runs inside the handler that asked to close, so the owner must not destroy the window from
    // it. An empty closed_ would throw.
    closed_();
}

TextExtent frmAbout::Measure(const char* caption) {
    const dom::Box box = dom::MeasureText(window_.client(), caption);
    return {Up(box.width), Up(box.height)};
}

}  // namespace quorvane
