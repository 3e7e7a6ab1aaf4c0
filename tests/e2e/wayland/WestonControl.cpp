// A weston module that lets a test act as the compositor's window management: it reads
// commands from the FIFO named by WESTON_CONTROL_FIFO, one a line, "VERB TITLE", and applies
// them to the top-level window with that title, as a shell does when the user asks it to.
//   maximize    maximized state at the size of the output
//   fullscreen  fullscreen state at the size of the output
//   normal      neither, the client chooses its size
//   deactivate  the window loses the focus
// and, for the pointer and keyboard of the compositor's seat (one of its own where the
// backend has none), "point X Y" to move the pointer to that place
// of the output, "click X Y" for a left click there, "rightclick X Y" for a right one, and "key
// down", "key return" or "key escape" or "key tab" to press and release that key. "list -" writes
// one line for each top-level window to the file named by WESTON_CONTROL_REPLY: its title, a tab,
// the size of its window geometry as WIDTHxHEIGHT, a tab, where that geometry lies on the output as
// X,Y, a tab, and "active" or "inactive".
extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
}
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The headless backend has no input devices; these are libweston's own entry points for
// backends (libweston/backend.h, which is not installed), for a pointer of our own.
extern "C" {
void weston_seat_init(weston_seat* seat, weston_compositor* ec, const char* seat_name);
int weston_seat_init_pointer(weston_seat* seat);
int weston_seat_init_keyboard(weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(weston_seat* seat, const timespec* time, uint32_t key, wl_keyboard_key_state state,
                weston_key_state_update update_state);
void notify_motion_absolute(weston_seat* seat, const timespec* time, double x, double y);
void notify_button(weston_seat* seat, const timespec* time, int32_t button,
                   wl_pointer_button_state state);
void notify_pointer_frame(weston_seat* seat);
}

namespace {

weston_compositor* compositor = nullptr;
std::string pending;
weston_seat ownSeat;
// One seat only: a window that two seats had focused would stay active when one moves on.
weston_seat* seat = nullptr;

void Point(double x, double y) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    notify_motion_absolute(seat, &now, x, y);
    notify_pointer_frame(seat);
}

void Key(uint32_t key) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    notify_key(seat, &now, key, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    notify_key(seat, &now, key, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
}

void Click(double x, double y, int32_t button = BTN_LEFT) {
    Point(x, y);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    notify_button(seat, &now, button, WL_POINTER_BUTTON_STATE_PRESSED);
    notify_pointer_frame(seat);
    notify_button(seat, &now, button, WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(seat);
}

// Calls visit(view, surface) for each view of a window, in stacking order, until it answers
// true.
template <typename Visit>
void ForEachTopLevel(Visit visit) {
    weston_layer* layer;
    wl_list_for_each(layer, &compositor->layer_list, link) {
        weston_view* view;
        wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
            if (!weston_surface_is_desktop_surface(view->surface)) continue;
            if (visit(view, weston_surface_get_desktop_surface(view->surface))) return;
        }
    }
}

weston_desktop_surface* FindTopLevel(const std::string& title, weston_output** output) {
    weston_desktop_surface* found = nullptr;
    ForEachTopLevel([&](weston_view* view, weston_desktop_surface* surface) {
        const char* t = weston_desktop_surface_get_title(surface);
        if (!t || title != t) return false;
        *output = view->output;
        found = surface;
        return true;
    });
    return found;
}

void List() {
    const char* path = std::getenv("WESTON_CONTROL_REPLY");
    FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    ForEachTopLevel([out](weston_view* view, weston_desktop_surface* surface) {
        const char* title = weston_desktop_surface_get_title(surface);
        const weston_geometry g = weston_desktop_surface_get_geometry(surface);
        const int x = int(view->geometry.x) + g.x - (view->output ? view->output->x : 0);
        const int y = int(view->geometry.y) + g.y - (view->output ? view->output->y : 0);
        std::fprintf(out, "%s\t%dx%d\t%d,%d\t%s\n", title ? title : "", g.width, g.height, x, y,
                     weston_desktop_surface_get_activated(surface) ? "active" : "inactive");
        return false;
    });
    std::fclose(out);
}

void Apply(const std::string& verb, const std::string& title) {
    if (verb == "list") {
        List();
        return;
    }
    if (verb == "click" || verb == "rightclick" || verb == "point") {
        int x = 0, y = 0;
        if (std::sscanf(title.c_str(), "%d %d", &x, &y) != 2) return;
        if (verb == "point")
            Point(x, y);
        else
            Click(x, y, verb == "click" ? BTN_LEFT : BTN_RIGHT);
        return;
    }
    if (verb == "key") {
        const uint32_t key = title == "down"     ? KEY_DOWN
                             : title == "return" ? KEY_ENTER
                             : title == "escape" ? KEY_ESC
                             : title == "tab"    ? KEY_TAB
                                                 : 0;
        if (key) Key(key);
        return;
    }
    weston_output* output = nullptr;
    weston_desktop_surface* surface = FindTopLevel(title, &output);
    if (!surface || !output) {
        std::fprintf(stderr, "control: no window '%s'\n", title.c_str());
        return;
    }
    if (verb == "maximize") {
        weston_desktop_surface_set_maximized(surface, true);
        weston_desktop_surface_set_size(surface, output->width, output->height);
    } else if (verb == "fullscreen") {
        weston_desktop_surface_set_fullscreen(surface, true);
        weston_desktop_surface_set_size(surface, output->width, output->height);
    } else if (verb == "normal") {
        weston_desktop_surface_set_fullscreen(surface, false);
        weston_desktop_surface_set_maximized(surface, false);
        weston_desktop_surface_set_size(surface, 0, 0);
    } else if (verb == "deactivate") {
        weston_desktop_surface_set_activated(surface, false);
    } else {
        std::fprintf(stderr, "control: unknown verb '%s'\n", verb.c_str());
        return;
    }
    std::fprintf(stderr, "control: %s '%s'\n", verb.c_str(), title.c_str());
}

int OnReadable(int fd, uint32_t, void*) {
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) pending.append(buffer, std::size_t(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) Apply(line.substr(0, space), line.substr(space + 1));
    }
    return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* c, int*, char**) {
    compositor = c;
    if (wl_list_empty(&c->seat_list)) {
        weston_seat_init(&ownSeat, c, "control");
        weston_seat_init_pointer(&ownSeat);
        weston_seat_init_keyboard(&ownSeat, nullptr);  // the compositor's own keymap
        seat = &ownSeat;
    } else {
        seat = wl_container_of(c->seat_list.next, seat, link);
    }
    const char* path = std::getenv("WESTON_CONTROL_FIFO");
    // Opened for writing too, so the FIFO never reports an end when a writer closes it.
    const int fd = path ? open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) {
        std::fprintf(stderr, "control: cannot open WESTON_CONTROL_FIFO\n");
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(c->wl_display), fd, WL_EVENT_READABLE,
                         OnReadable, nullptr);
    return 0;
}
