#pragma once

#include <windows.h>

#include <string>

#include "Twips.h"

namespace quorvane {

// A window of a class this program registers, whose messages go to the object that made it.
// Child windows die with their parent; the object only learns of it (hwnd() turns null). A
// class that handles WM_DESTROY destroys its window in its own destructor: by the time this
// one runs, the messages would reach only the base.
class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }
    bool IsOpen() const { return hwnd_ != nullptr; }
    // Destroys the window now, if it is still there.
    void Destroy();

    // A stored place in twips, in pixels at `dpi`.
    static RECT PixelRect(const TwipRect& place, int dpi);

    // What an exception that reached a window procedure gets: it never unwinds through the
    // system's frames. By default the program says so in a message box and ends with
    // kFailedExitCode; a test puts its own in. `what` is the exception's text, UTF-8.
    using FailureHandler = void (*)(const std::string& what);
    static constexpr UINT kFailedExitCode = 3;  // as abort() ends a program
    static FailureHandler SetFailureHandler(FailureHandler handler);
    static void EndWithMessage(const std::string& what);

protected:
    // A dialog class leaves what it does not handle to the dialog manager, which gives
    // IsDialogMessage its default button, cancel button and Tab order.
    struct Class {
        const wchar_t* name;
        bool dialog = false;
        HBRUSH background = nullptr;
    };

    Window() = default;

    // Registers the class on first use and makes the window; OnMessage sees WM_CREATE.
    void Create(const Class& windowClass, DWORD exStyle, const wchar_t* title, DWORD style,
                const RECT& place, HWND parent, HMENU menuOrId);

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // Draws WM_PAINT and WM_PRINTCLIENT alike with `paint(dc)`, so that a window printed into a
    // bitmap shows what the screen shows; false for any other message.
    template <typename Paint>
    bool PaintMessage(UINT message, WPARAM wParam, Paint paint) {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            paint(BeginPaint(hwnd_, &ps));
            EndPaint(hwnd_, &ps);
            return true;
        }
        if (message == WM_PRINTCLIENT) {
            paint(reinterpret_cast<HDC>(wParam));
            return true;
        }
        return false;
    }
    // After the last message (WM_NCDESTROY); hwnd() is already null.
    virtual void OnDestroyed() {}

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    bool dialog_ = false;
};

}  // namespace quorvane
