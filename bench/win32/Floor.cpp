// The floor under Wine: the least a Win32 program needs to look like the game's
// main window (same menu, nine 50 x 50 bitmaps on a 48-pixel pitch, fixed
// frame). The game is measured against it.
//
// Built with FLOOR_WITH_SERVICES it also pays for what the game's platform
// needs before its window shows: the common controls 6 manifest, shell32 and
// advapi32, and COM with WIC decoding nine PNG pictures from its resources.
// That one tells the cost of those services from the cost of the game's code.
#include <windows.h>

#ifdef FLOOR_WITH_SERVICES
#include <shellapi.h>
#include <wincodec.h>
#endif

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

#ifdef FLOOR_WITH_SERVICES
// Referenced, so that the loader maps them at start as it does for the game.
void* volatile shellExecute = reinterpret_cast<void*>(&ShellExecuteW);
void* volatile regOpenKey = reinterpret_cast<void*>(&RegOpenKeyExW);

// Decodes the title tiles' PNG resources with WIC, as the game does.
void DecodePictures(HINSTANCE instance) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
    IWICImagingFactory* factory = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory)))) {
        for (int id = FLOOR_FIRST_TILE; id <= FLOOR_LAST_TILE; ++id) {
            HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
            if (!found) continue;
            auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(instance, found)));
            IWICStream* stream = nullptr;
            IWICBitmapDecoder* decoder = nullptr;
            IWICBitmapFrameDecode* frame = nullptr;
            if (SUCCEEDED(factory->CreateStream(&stream)) &&
                SUCCEEDED(stream->InitializeFromMemory(bytes, SizeofResource(instance, found))) &&
                SUCCEEDED(factory->CreateDecoderFromStream(
                    stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
                SUCCEEDED(decoder->GetFrame(0, &frame))) {
                static BYTE pixels[50 * 50 * 4];
                const WICRect all{0, 0, 50, 50};
                frame->CopyPixels(&all, 50 * 4, sizeof pixels, pixels);
            }
            if (frame) frame->Release();
            if (decoder) decoder->Release();
            if (stream) stream->Release();
        }
        factory->Release();
    }
    CoUninitialize();
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW type{};
    type.lpfnWndProc = FloorProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"Floor";
    RegisterClassW(&type);
#ifdef FLOOR_WITH_SERVICES
    DecodePictures(instance);
#endif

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
