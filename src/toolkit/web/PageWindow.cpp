#include "PageWindow.h"

#include <cmath>
#include <utility>

#include "PlaceBeside.h"
#include "ToolkitTexts.h"
#include "WorkArea.h"

namespace quorvane {
namespace {

std::string Px(double value) { return std::to_string(static_cast<int>(std::lround(value))) + "px"; }

}  // namespace

PageWindow::PageWindow(std::string id, const std::string& caption, const std::string& icon,
                       std::function<void()> closeBox)
    : id_(std::move(id)), closeBox_(std::move(closeBox)), focusBefore_(dom::FocusedId()) {
    dom::Create("div", id_, "windows");
    dom::AddClass(id_, "window");
    dom::SetAttribute(id_, "role", "dialog");
    dom::SetAttribute(id_, "aria-labelledby", id_ + "-caption");
    const std::string bar = id_ + "-bar";
    dom::Create("div", bar, id_);
    dom::AddClass(bar, "titlebar");
    dom::Create("img", bar + "-icon", bar);
    dom::SetAttribute(bar + "-icon", "src", icon);
    dom::SetAttribute(bar + "-icon", "alt", "");
    dom::SetAttribute(bar + "-icon", "draggable", "false");
    dom::Create("span", id_ + "-caption", bar);
    dom::SetText(id_ + "-caption", caption);
    // The close box is the mouse's and the finger's, as on the desktop; the keyboard has Escape.
    dom::Create("button", id_ + "-close", bar);
    dom::AddClass(id_ + "-close", "close");
    dom::SetAttribute(id_ + "-close", "tabindex", "-1");
    dom::SetAttribute(id_ + "-close", "aria-label", texts::kCloseBoxName);
    dom::SetText(id_ + "-close", texts::kCloseBoxGlyph);
    // The client area keeps its size; what the viewport cannot show of it scrolls.
    dom::Create("div", id_ + "-scroll", id_);
    dom::AddClass(id_ + "-scroll", "scroll");
    dom::Create("div", client(), id_ + "-scroll");
    dom::AddClass(client(), "client");

    listeners_.Listen(id_ + "-close", "click", [this] { closeBox_(); });
    listeners_.Listen(id_, "pointerdown", [this] { Raise(); });
    listeners_.Listen(bar, "pointerdown", [this] {
        if (dom::EventTarget() == id_ + "-close") return;
        dragging_ = true;
        grabX_ = dom::EventX() - left_;
        grabY_ = dom::EventY() - top_;
        dom::CapturePointer();
        dom::PreventDefault();
    });
    listeners_.Listen(bar, "pointermove", [this] {
        if (dragging_) Place(dom::EventX() - grabX_, dom::EventY() - grabY_);
    });
    listeners_.Listen(bar, "pointerup", [this] { dragging_ = false; });
    listeners_.Listen(bar, "pointercancel", [this] { dragging_ = false; });
    // A smaller viewport (a rotation, a narrower window) or a frame grown by the text size.
    listeners_.ListenResize(id_, [this] {
        if (!dismissed_) Place(left_, top_);
    });
}

PageWindow::~PageWindow() { Dismiss(); }

// The next window of the same name may come before this object goes. The focus it had goes
// back, unless the visitor has put it elsewhere meanwhile.
void PageWindow::Dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    const std::string focused = dom::FocusedId();
    const bool hadFocus = focused.empty() || dom::Contains(id_, focused);
    if (hadFocus && !focusBefore_.empty() && dom::Exists(focusBefore_)) dom::Focus(focusBefore_);
    dom::RemoveSoon(id_);
}

void PageWindow::SetClientSize(int width, int height) {
    dom::SetStyle(client(), "width", Px(width));
    dom::SetStyle(client(), "height", Px(height));
}

void PageWindow::MoveClientTo(int left, int top) {
    // The client area's offset in the frame is measured, not assumed: if it is 4 across and 30
    // down, a client wanted at 200, 100 puts the frame at 196, 70.
    const dom::Box frame = dom::Bounds(id_), area = dom::Bounds(client());
    Place(left - (area.left - frame.left), top - (area.top - frame.top));
}

void PageWindow::MoveClientBeside(int left, int top, const dom::Box& by) {
    const dom::Box frame = dom::Bounds(id_), area = dom::Bounds(client());
    const dom::Box view = dom::Viewport();
    const auto whole = [](double value) { return static_cast<int>(std::lround(value)); };
    const PixelBox placed = PlacedBeside(
        {whole(left - (area.left - frame.left)), whole(top - (area.top - frame.top)),
         static_cast<int>(std::ceil(frame.width)), static_cast<int>(std::ceil(frame.height))},
        {static_cast<int>(std::floor(by.left)), static_cast<int>(std::floor(by.top)),
         static_cast<int>(std::ceil(by.width)), static_cast<int>(std::ceil(by.height))},
        {0, 0, static_cast<int>(view.width), static_cast<int>(view.height)});
    Place(placed.left, placed.top);
}

void PageWindow::Raise() {
    // One counter for all windows, so the last one raised has the highest z-index.
    static int front = 0;
    dom::SetStyle(id_, "z-index", std::to_string(++front));
}

void PageWindow::Place(double left, double top) {
    const dom::Box frame = dom::Bounds(id_), view = dom::Viewport();
    const PixelBox kept = KeptOnWorkArea(
        {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
         static_cast<int>(std::ceil(frame.width)), static_cast<int>(std::ceil(frame.height))},
        {0, 0, static_cast<int>(view.width), static_cast<int>(view.height)});
    // The kept place is stored, not the one asked for, so the next grab is measured from where the
    // frame really is.
    left_ = kept.left;
    top_ = kept.top;
    dom::SetStyle(id_, "left", Px(left_));
    dom::SetStyle(id_, "top", Px(top_));
}

}  // namespace quorvane
