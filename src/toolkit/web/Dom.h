#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Keys.h"

namespace quorvane::dom {

// The page's elements, named by their id, as the windows use them. Texts are UTF-8.

// A new element `tag` with `id` (may be empty) at the end of `parent`'s children.
void Create(const char* tag, const std::string& id, const std::string& parent);
// Takes the element out of the page; its listeners go with it.
void Remove(const std::string& id);
// Takes the element and its ids off the page's sight and reach at once, and out of the page a
// moment later: a screen reader then hears where the focus went before it sees the element go,
// which it would otherwise take for a focus lost.
void RemoveSoon(const std::string& id);
// The same for hiding the element, which Unhide shows again at once.
void HideSoon(const std::string& id);
void Unhide(const std::string& id);
// Moves the element to the end of `parent`'s children.
void Append(const std::string& id, const std::string& parent);
bool Exists(const std::string& id);

void SetAttribute(const std::string& id, const char* name, const std::string& value);
void RemoveAttribute(const std::string& id, const char* name);
void SetText(const std::string& id, const std::string& text);
void SetStyle(const std::string& id, const char* property, const std::string& value);
void AddClass(const std::string& id, const char* name);
void RemoveClass(const std::string& id, const char* name);
void SetClass(const std::string& id, const char* name, bool on);

void Focus(const std::string& id);
// The focused element's id, or empty.
std::string FocusedId();
// Whether `inner` is `outer` or lies inside it.
bool Contains(const std::string& outer, const std::string& inner);

using Handler = std::function<void()>;

// Event handlers, each kept until its owner goes. A handler may destroy its owner; it then
// must touch nothing of it afterwards.
class Listeners {
public:
    Listeners() = default;
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // Runs `handler` for each event `type` on the element (or on the document, for an empty
    // id), on the page's one event loop. The handler may read the event below.
    void Listen(const std::string& id, const char* type, Handler handler);
    // The same on the page's window, ahead of every element's listeners: in the capture phase.
    void ListenFirst(const char* type, Handler handler);
    // Runs `handler` whenever the page's viewport changes its size, and whenever the element's
    // box does (a new text size, a new layout).
    void ListenResize(const std::string& id, Handler handler);

private:
    std::vector<int> tokens_;
};

// Runs `handler` once, soon, after the event being handled: for what must not happen inside
// a handler of the thing it destroys.
void Later(Handler handler);

// The event being handled.
std::string EventKey();
bool EventRepeat();
// Ctrl, Alt or Meta held.
bool EventModified();
bool EventShift();
// The key down in the codes the windows share; Shift counts as a modifier here.
KeyDown EventKeyDown();
double EventX();
double EventY();
// The id of the element the event was aimed at (or the nearest one with an id above it).
std::string EventTarget();
void PreventDefault();
// Keeps the event from every listener after this one.
void StopEvent();
// Keeps the pointer's moves coming to the element the event was aimed at until it is let go.
void CapturePointer();

// A periodic timer on the event loop; a new Start restarts the count.
class IntervalTimer {
public:
    IntervalTimer(int intervalMs, Handler tick);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;
    void Start();
    void Stop();
    bool active() const { return active_; }

private:
    int intervalMs_;
    int token_;
    bool active_ = false;
};

// The element's box in CSS pixels relative to the viewport.
struct Box {
    double left, top, width, height;
};
Box Bounds(const std::string& id);
// The viewport's size in CSS pixels.
Box Viewport();
// The element's font size in CSS pixels.
double FontPixels(const std::string& id);
// What the element's padding and border take of its width and height, both sides together.
Box Edges(const std::string& id);
// What `text` measures in the element's font, in CSS pixels (width, height of a line).
Box MeasureText(const std::string& id, const std::string& text);

// Opens the address in a new browsing context that cannot reach this page; a blocked
// pop-up is silent.
void OpenNewTab(const std::string& address);

// Makes `name` a function of the page's window that runs `handler`, for the tests.
void Expose(const char* name, Handler handler);

}  // namespace quorvane::dom
