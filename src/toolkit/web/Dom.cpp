#include "Dom.h"

#include <emscripten.h>

#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace quorvane::dom {
namespace {

// What the page's listeners call; a token names a handler.
std::unordered_map<int, Handler>& Handlers() {
    static std::unordered_map<int, Handler> handlers;
    return handlers;
}

int Register(Handler handler) {
    // Tokens count up from 1 and are not handed out again after Unregister, so a late call with an
    // old token finds nothing instead of someone else's handler.
    static int next = 0;
    Handlers().emplace(++next, std::move(handler));
    return next;
}

void Unregister(int token) { Handlers().erase(token); }

// Takes ownership of a string that JavaScript allocated on the C heap: copies it, then frees it.
// Each char* result from the page must pass through here once.
std::string Take(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace

// clang-format off
EM_JS(void, qv_create, (const char* tag, const char* id, const char* parent), {
    const e = document.createElement(UTF8ToString(tag));
    const name = UTF8ToString(id);
    if (name) e.id = name;
    document.getElementById(UTF8ToString(parent)).appendChild(e);
});
EM_JS(void, qv_remove, (const char* id), {
    const e = document.getElementById(UTF8ToString(id));
    if (e) e.remove();
});
EM_JS(void, qv_remove_soon, (const char* id), {
    const e = document.getElementById(UTF8ToString(id));
    if (!e) return;
    e.classList.add("leaving");
    for (const named of [e, ...e.querySelectorAll("[id]")]) named.removeAttribute("id");
    setTimeout(() => e.remove(), 250);
});
EM_JS(void, qv_hide_soon, (const char* id), {
    const e = document.getElementById(UTF8ToString(id));
    if (e.hidden) return;
    e.classList.add("leaving");
    clearTimeout(e.qvHiding);
    e.qvHiding = setTimeout(() => { e.hidden = true; e.classList.remove("leaving"); }, 250);
});
EM_JS(void, qv_unhide, (const char* id), {
    const e = document.getElementById(UTF8ToString(id));
    clearTimeout(e.qvHiding);
    e.classList.remove("leaving");
    e.hidden = false;
});
EM_JS(void, qv_append, (const char* id, const char* parent), {
    document.getElementById(UTF8ToString(parent)).appendChild(document.getElementById(UTF8ToString(id)));
});
EM_JS(int, qv_exists, (const char* id), {
    return document.getElementById(UTF8ToString(id)) ? 1 : 0;
});
EM_JS(void, qv_set_attribute, (const char* id, const char* name, const char* value), {
    document.getElementById(UTF8ToString(id)).setAttribute(UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, qv_remove_attribute, (const char* id, const char* name), {
    document.getElementById(UTF8ToString(id)).removeAttribute(UTF8ToString(name));
});
EM_JS(void, qv_set_text, (const char* id, const char* text), {
    document.getElementById(UTF8ToString(id)).textContent = UTF8ToString(text);
});
EM_JS(void, qv_set_style, (const char* id, const char* property, const char* value), {
    document.getElementById(UTF8ToString(id)).style.setProperty(UTF8ToString(property), UTF8ToString(value));
});
EM_JS(void, qv_set_class, (const char* id, const char* name, int on), {
    document.getElementById(UTF8ToString(id)).classList.toggle(UTF8ToString(name), !!on);
});
EM_JS(void, qv_focus, (const char* id), {
    const e = document.getElementById(UTF8ToString(id));
    if (e) e.focus();
});
EM_JS(char*, qv_focused_id, (), {
    const e = document.activeElement;
    return allocateUTF8(e && e.id ? e.id : "");
});
EM_JS(int, qv_contains, (const char* outer, const char* inner), {
    const o = document.getElementById(UTF8ToString(outer));
    const i = document.getElementById(UTF8ToString(inner));
    return o && i && o.contains(i) ? 1 : 0;
});
// Each listener is kept with what takes it off again.
EM_JS(void, qv_listen, (const char* id, const char* type, int token, int first), {
    const name = UTF8ToString(id);
    const target = first ? window : name ? document.getElementById(name) : document;
    const kind = UTF8ToString(type);
    const listener = (e) => {
        const outer = Module.qvEvent;
        Module.qvEvent = e;
        try { Module._quorvane_dispatch(token); } finally { Module.qvEvent = outer; }
    };
    Module.qvListeners = Module.qvListeners || {};
    Module.qvListeners[token] = () => target.removeEventListener(kind, listener, !!first);
    target.addEventListener(kind, listener, !!first);
});
EM_JS(void, qv_listen_resize, (const char* id, int token), {
    const element = document.getElementById(UTF8ToString(id));
    const changed = () => Module._quorvane_dispatch(token);
    const observer = new ResizeObserver(changed);
    observer.observe(element);
    window.addEventListener("resize", changed);
    Module.qvListeners = Module.qvListeners || {};
    Module.qvListeners[token] = () => {
        observer.disconnect();
        window.removeEventListener("resize", changed);
    };
});
EM_JS(void, qv_unlisten, (int token), {
    const off = Module.qvListeners[token];
    delete Module.qvListeners[token];
    if (off) off();
});
EM_JS(void, qv_later, (int token), {
    setTimeout(() => Module._quorvane_dispatch_once(token), 0);
});
EM_JS(char*, qv_event_key, (), {
    return allocateUTF8(Module.qvEvent && Module.qvEvent.key || "");
});
EM_JS(int, qv_event_flag, (int which), {
    const e = Module.qvEvent;
    if (!e) return 0;
    switch (which) {
        case 0: return e.repeat ? 1 : 0;
        case 1: return e.ctrlKey || e.altKey || e.metaKey ? 1 : 0;
        case 2: return e.shiftKey ? 1 : 0;
    }
    return 0;
});
EM_JS(double, qv_event_coordinate, (int which), {
    const e = Module.qvEvent;
    return e ? (which ? e.clientY : e.clientX) : 0;
});
EM_JS(char*, qv_event_target, (), {
    let e = Module.qvEvent && Module.qvEvent.target;
    while (e && e.nodeType === 1 && !e.id) e = e.parentElement;
    return allocateUTF8(e && e.id ? e.id : "");
});
EM_JS(void, qv_prevent_default, (), {
    if (Module.qvEvent) Module.qvEvent.preventDefault();
});
EM_JS(void, qv_stop_event, (), {
    if (Module.qvEvent) Module.qvEvent.stopImmediatePropagation();
});
EM_JS(void, qv_capture_pointer, (), {
    const e = Module.qvEvent;
    if (e && e.target.setPointerCapture) e.target.setPointerCapture(e.pointerId);
});
// A chain of timeouts rather than setInterval, which may run a little early: each tick comes
// when its time has come by the page's clock, the next one counted from when it was due.
EM_JS(void, qv_start_interval, (int ms, int token), {
    Module.qvTimers = Module.qvTimers || {};
    let due = performance.now() + ms;
    const fire = () => {
        const early = due - performance.now();
        if (early > 0) {
            Module.qvTimers[token] = setTimeout(fire, early);
            return;
        }
        due += ms;
        Module.qvTimers[token] = setTimeout(fire, Math.max(0, due - performance.now()));
        Module._quorvane_dispatch(token);
    };
    clearTimeout(Module.qvTimers[token]);
    Module.qvTimers[token] = setTimeout(fire, ms);
});
EM_JS(void, qv_stop_interval, (int token), {
    if (Module.qvTimers) {
        clearTimeout(Module.qvTimers[token]);
        delete Module.qvTimers[token];
    }
});
EM_JS(double, qv_bounds, (const char* id, int which), {
    const name = UTF8ToString(id);
    if (!name) return which == 2 ? document.documentElement.clientWidth
                                 : which == 3 ? document.documentElement.clientHeight : 0;
    const r = document.getElementById(name).getBoundingClientRect();
    return [r.left, r.top, r.width, r.height][which];
});
EM_JS(double, qv_font_pixels, (const char* id), {
    return parseFloat(getComputedStyle(document.getElementById(UTF8ToString(id))).fontSize);
});
EM_JS(double, qv_edge, (const char* id, int which), {
    const s = getComputedStyle(document.getElementById(UTF8ToString(id)));
    const sides = which ? ["Top", "Bottom"] : ["Left", "Right"];
    let sum = 0;
    for (const side of sides)
        sum += parseFloat(s["padding" + side]) + parseFloat(s["border" + side + "Width"]);
    return sum;
});
EM_JS(double, qv_measure, (const char* id, const char* text, int which), {
    const probe = document.createElement("span");
    probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre";
    probe.textContent = UTF8ToString(text);
    document.getElementById(UTF8ToString(id)).appendChild(probe);
    const r = probe.getBoundingClientRect();
    probe.remove();
    return which ? r.height : r.width;
});
EM_JS(void, qv_open_new_tab, (const char* address), {
    try { window.open(UTF8ToString(address), "_blank", "noopener"); } catch (e) {}
});
EM_JS(void, qv_expose, (const char* name, int token), {
    window[UTF8ToString(name)] = () => { Module._quorvane_dispatch(token); };
});
// clang-format on

void Create(const char* tag, const std::string& id, const std::string& parent) {
    qv_create(tag, id.c_str(), parent.c_str());
}
void Remove(const std::string& id) { qv_remove(id.c_str()); }
void RemoveSoon(const std::string& id) { qv_remove_soon(id.c_str()); }
void HideSoon(const std::string& id) { qv_hide_soon(id.c_str()); }
void Unhide(const std::string& id) { qv_unhide(id.c_str()); }
void Append(const std::string& id, const std::string& parent) {
    qv_append(id.c_str(), parent.c_str());
}
bool Exists(const std::string& id) { return qv_exists(id.c_str()) != 0; }

void SetAttribute(const std::string& id, const char* name, const std::string& value) {
    qv_set_attribute(id.c_str(), name, value.c_str());
}
void RemoveAttribute(const std::string& id, const char* name) {
    qv_remove_attribute(id.c_str(), name);
}
void SetText(const std::string& id, const std::string& text) {
    qv_set_text(id.c_str(), text.c_str());
}
void SetStyle(const std::string& id, const char* property, const std::string& value) {
    qv_set_style(id.c_str(), property, value.c_str());
}
void AddClass(const std::string& id, const char* name) { qv_set_class(id.c_str(), name, 1); }
void RemoveClass(const std::string& id, const char* name) { qv_set_class(id.c_str(), name, 0); }
void SetClass(const std::string& id, const char* name, bool on) {
    qv_set_class(id.c_str(), name, on ? 1 : 0);
}

void Focus(const std::string& id) { qv_focus(id.c_str()); }
std::string FocusedId() { return Take(qv_focused_id()); }
bool Contains(const std::string& outer, const std::string& inner) {
    return qv_contains(outer.c_str(), inner.c_str()) != 0;
}

// Detaches each listener before dropping its handler. When a running handler destroys its owner,
// the copy held by quorvane_dispatch keeps that handler's captures alive until it returns.
Listeners::~Listeners() {
    for (int token : tokens_) {
        qv_unlisten(token);
        Unregister(token);
    }
}

void Listeners::Listen(const std::string& id, const char* type, Handler handler) {
    const int token = Register(std::move(handler));
    tokens_.push_back(token);
    qv_listen(id.c_str(), type, token, 0);
}

void Listeners::ListenFirst(const char* type, Handler handler) {
    const int token = Register(std::move(handler));
    tokens_.push_back(token);
    qv_listen("", type, token, 1);
}

void Listeners::ListenResize(const std::string& id, Handler handler) {
    const int token = Register(std::move(handler));
    tokens_.push_back(token);
    qv_listen_resize(id.c_str(), token);
}

void Later(Handler handler) { qv_later(Register(std::move(handler))); }

std::string EventKey() { return Take(qv_event_key()); }
bool EventRepeat() { return qv_event_flag(0) != 0; }
bool EventModified() { return qv_event_flag(1) != 0; }
bool EventShift() { return qv_event_flag(2) != 0; }
KeyDown EventKeyDown() {
    const std::string key = EventKey();
    Key code = Key::Other;
    if (key == "ArrowLeft")
        code = Key::Left;
    else if (key == "ArrowRight")
        code = Key::Right;
    else if (key == "ArrowUp")
        code = Key::Up;
    else if (key == "ArrowDown")
        code = Key::Down;
    else if (key == " ")
        code = Key::Space;
    else if (key == "Enter")
        code = Key::Enter;
    else if (key == "Escape")
        code = Key::Escape;
    return {code, EventModified() || EventShift()};
}
double EventX() { return qv_event_coordinate(0); }
double EventY() { return qv_event_coordinate(1); }
std::string EventTarget() { return Take(qv_event_target()); }
void PreventDefault() { qv_prevent_default(); }
void StopEvent() { qv_stop_event(); }
void CapturePointer() { qv_capture_pointer(); }

// The tick stays registered across Start and Stop; its token also names the pending timeout in the
// page.
IntervalTimer::IntervalTimer(int intervalMs, Handler tick)
    : intervalMs_(intervalMs), token_(Register(std::move(tick))) {}

IntervalTimer::~IntervalTimer() {
    Stop();
    Unregister(token_);
}

// Starting while active is allowed: the page clears this token's pending timeout and counts a full
// interval from now.
void IntervalTimer::Start() {
    qv_start_interval(intervalMs_, token_);
    active_ = true;
}

void IntervalTimer::Stop() {
    if (active_) qv_stop_interval(token_);
    active_ = false;
}

Box Bounds(const std::string& id) {
    const char* c = id.c_str();
    return {qv_bounds(c, 0), qv_bounds(c, 1), qv_bounds(c, 2), qv_bounds(c, 3)};
}
Box Viewport() { return Bounds(""); }
double FontPixels(const std::string& id) { return qv_font_pixels(id.c_str()); }
Box Edges(const std::string& id) { return {0, 0, qv_edge(id.c_str(), 0), qv_edge(id.c_str(), 1)}; }
Box MeasureText(const std::string& id, const std::string& text) {
    return {0, 0, qv_measure(id.c_str(), text.c_str(), 0), qv_measure(id.c_str(), text.c_str(), 1)};
}

void OpenNewTab(const std::string& address) { qv_open_new_tab(address.c_str()); }

// The token is not kept, so the handler stays registered and whatever it captures must live as
// long as the page can call it.
void Expose(const char* name, Handler handler) { qv_expose(name, Register(std::move(handler))); }

}  // namespace quorvane::dom

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvane_dispatch(int token) {
    const auto& handlers = quorvane::dom::Handlers();
    const auto it = handlers.find(token);
    if (it == handlers.end()) return;
    // A copy: the handler may remove itself.
    const quorvane::dom::Handler handler = it->second;
    // The handler may add or remove handlers freely, since nothing here uses the iterator once the
    // copy is made.
    handler();
}

EMSCRIPTEN_KEEPALIVE void quorvane_dispatch_once(int token) {
    auto& handlers = quorvane::dom::Handlers();
    const auto it = handlers.find(token);
    if (it == handlers.end()) return;
    const quorvane::dom::Handler handler = std::move(it->second);
    // Moved out and erased before the call, so the handler runs at most once and may itself call
    // Later.
    handlers.erase(it);
    handler();
}
}
