// The floor under Wine: the least a Win32 program needs to look like the game's
// main window (same menu, nine 50 x 50 bitmaps on a 48-pixel pitch, fixed
// frame). The game is measured against it.
#include <windows.h>

namespace {

constexpr int kClientWidth = 145;
constexpr int kClientHeight = 149;
constexpr COLORREF kCell = RGB(0x80, 0x80, 0xc0);

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A bitmap of its own for each cell, as the game's title shows nine pictures.
HBITMAP MakePicture() {
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 50, 50);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, picture);
    HBRUSH brush = CreateSolidBrush(kCell);
    const RECT all{0, 0, 50, 50};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return picture;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW type{};
    type.lpfnWndProc = FloorProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"Floor";
    RegisterClassW(&type);

    HMENU bar = CreateMenu();
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"はじめから");
    AppendMenuW(menu, MF_STRING, 2, L"バージョン");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"メニュー");

    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"Floor", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, bar,
                                  instance, nullptr);
    HBITMAP pictures[9];
    for (int k = 0; k < 9; ++k) {
        pictures[k] = MakePicture();
        HWND cell =
            CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, k % 3 * 48,
                            k / 3 * 48, 50, 50, window, nullptr, instance, nullptr);
        SendMessageW(cell, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures[k]));
    }
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (HBITMAP picture : pictures) DeleteObject(picture);
    return static_cast<int>(message.wParam);
}
