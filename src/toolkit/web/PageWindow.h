#pragma once

#include <functional>
#include <string>

#include "Dom.h"
#include "Twips.h"

namespace quorvane {

// A window on the page, not modal: a frame with a title bar and a close box over a client area
// of a fixed size. The title bar moves it within the page's viewport, and it is kept wholly in
// the viewport as that changes; where the viewport is the smaller, the title bar stays in it and
// the client area scrolls. At most the page's own windows lie under it, and it comes in front
// when pressed or raised. When it goes, the focus goes back where it was when it came.
class PageWindow {
public:
    // `id` names the frame; its client area is `id` + "-client", where the controls go.
    PageWindow(std::string id, const std::string& caption, const std::string& icon,
               std::function<void()> closeBox);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    const std::string& id() const { return id_; }
    std::string client() const { return id_ + "-client"; }
    dom::Listeners& listeners() { return listeners_; }

    // The client area's size, and its place on the page; the frame is kept in the viewport.
    void SetClientSize(int width, int height);
    void MoveClientTo(int left, int top);
    // The same, but clear of the box `other` where the viewport leaves room for both.
    void MoveClientBeside(int left, int top, const dom::Box& other);
    void Raise();
    // Takes the window off the page at once; the object may go later.
    void Dismiss();

private:
    void Place(double left, double top);

    std::string id_;
    std::function<void()> closeBox_;
    std::string focusBefore_;
    bool dismissed_ = false;
    double left_ = 0, top_ = 0;
    // The pointer's place on the frame while the title bar is dragged.
    bool dragging_ = false;
    double grabX_ = 0, grabY_ = 0;
    dom::Listeners listeners_;
};

}  // namespace quorvane
