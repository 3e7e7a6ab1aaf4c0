#include "Window.h"

#include <exception>

#include "ToolkitTexts.h"
#include "WideText.h"

namespace quorvane {
namespace {

Window::FailureHandler failureHandler = &Window::EndWithMessage;
// Set while the handler runs: its message box dispatches messages too, and a timer or a paint
// that failed once would fail again.
bool failing = false;

std::string TextOf(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Returns the handler it replaces, so a caller can put it back; null restores the default.
Window::FailureHandler Window::SetFailureHandler(FailureHandler handler) {
    const FailureHandler before = failureHandler;
    failureHandler = handler ? handler : &Window::EndWithMessage;
    return before;
}

void Window::EndWithMessage(const std::string& what) {
    const std::wstring text =
        Wide(texts::kFailureText) + L"\n\n" + WideText::FromUtf8(what).value_or(std::wstring());
    // No owner: every window of the program may be in a broken state. Task-modal, so that
    // none of them takes input meanwhile.
    MessageBoxW(nullptr, text.c_str(), Wide(texts::kProgramTitle).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
    TerminateProcess(GetCurrentProcess(), kFailedExitCode);
}

Window::~Window() { Destroy(); }

void Window::Destroy() {
    // DestroyWindow sends WM_NCDESTROY before it returns, and Dispatch then nulls hwnd_, so a
    // second call does nothing.
    if (hwnd_) DestroyWindow(hwnd_);
}

RECT Window::PixelRect(const TwipRect& place, int dpi) {
    const PixelBox box = TwipsToPixels(place, dpi);
    return {box.left, box.top, box.right(), box.bottom()};
}

void Window::Create(const Class& windowClass, DWORD exStyle, const wchar_t* title, DWORD style,
                    const RECT& place, HWND parent, HMENU menuOrId) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // Objects of one class name share a registration, so the first one's background and dialog
    // setting hold for the later ones.
    if (!GetClassInfoExW(instance, windowClass.name, &existing)) {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = Procedure;
        // DefDlgProcW keeps its own state in these extra bytes of the window.
        c.cbWndExtra = windowClass.dialog ? DLGWINDOWEXTRA : 0;
        c.hInstance = instance;
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.hbrBackground = windowClass.background;
        c.lpszClassName = windowClass.name;
        RegisterClassExW(&c);
    }
    // Set before the window exists, because Default already reads it for messages sent during
    // creation.
    dialog_ = windowClass.dialog;
    CreateWindowExW(exStyle, windowClass.name, title, style, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent, menuOrId, instance,
                    this);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return dialog_ ? DefDlgProcW(hwnd_, message, wParam, lParam)
                   : DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (failing) return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        return Dispatch(hwnd, message, wParam, lParam);
    } catch (...) {
        // Unwinding through user32's frames, which called this, is undefined.
        const std::string what = TextOf(std::current_exception());
        failing = true;
        failureHandler(what);
        // Reached only with a handler that returns; the default one ends the process. The failed
        // message is then answered with 0.
        failing = false;
        return 0;
    }
}

LRESULT Window::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here, not from CreateWindowExW's result, so that OnMessage can use hwnd() while the
        // window is still being created.
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // WM_GETMINMAXINFO comes before WM_NCCREATE.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = self->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The tie is cut only after OnMessage has seen the last message, and self is not touched
        // after OnDestroyed.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->OnDestroyed();
    }
    return result;
}

}  // namespace quorvane
