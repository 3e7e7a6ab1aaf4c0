#include "frmAbout.h"

#include "FontScale.h"
#include "HomePageOpener.h"
#include "OkMessageBox.h"
#include "WideText.h"
#include "WindowStyle.h"
#include "frmAboutDefinition.h"

namespace quorvane {
namespace {

RECT Rect(const PixelBox& box) { return {box.left, box.top, box.right(), box.bottom()}; }

// What the window's font must be able to draw.
std::wstring Captions() {
    std::wstring all;
    for (const ControlDefinition& control : frmAboutDefinition::kCaptioned)
        all += Wide(control.caption);
    return all;
}

}  // namespace

frmAbout::frmAbout(EventLoop& loop, UrlHandler openUrl, MessageShower showMessage)
    : loop_(loop),
      openUrl_(openUrl ? std::move(openUrl) : UrlHandler([](HWND owner, const std::string& url) {
          HomePageOpener().Open(owner, url);
      })),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(&OkMessageBox::Show)),
      logic_(*this) {
    using D = frmAboutDefinition;
    // Owned windows stay out of the taskbar; this owner is never shown.
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    const WindowStyle& style = WindowStyle::kFixedDialog;
    Window::Create({.name = L"QuorvaneAbout",
                    .dialog = true,
                    .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                   style.exStyle, Wide(D::kCaption).c_str(), style.style,
                   Window::PixelRect(D::kClient, 96), owner_, nullptr);
    if (!hwnd()) return;

    for (std::size_t i = 0; i < D::kLabels.size(); ++i)
        labels_[i] = Control::Label(hwnd(), D::kLabels[i]);
    // Made in focus order; Tab follows the order of making.
    cmdOK_ = Control::PushButton(hwnd(), D::kcmdOK, IDOK, true);
    Command1_ = Control::PushButton(hwnd(), D::kCommand1, kCommand1Id, false);
    SendMessageW(hwnd(), DM_SETDEFID, IDOK, 0);
    Line1_.Create(hwnd(), D::kLine1Ends, D::kLine1Rgb, D::kLine1WidthPixels);
    loop_.Opened(hwnd(), true);

    dpi_ = static_cast<int>(GetDpiForWindow(hwnd()));
    Layout(dpi_, nullptr);
}

frmAbout::~frmAbout() {
    Destroy();
    if (owner_) DestroyWindow(owner_);
}

void frmAbout::Show() {
    const bool first = !IsWindowVisible(hwnd());
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(hwnd());
    // Where a window manager stacks the windows (Wine), the system's own order may still have
    // this one first after the user raised the main window, and a raise to the top it thinks
    // it has would reach nobody: lower it in that order first.
    SetWindowPos(hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    BringWindowToTop(hwnd());
    if (first) SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cmdOK()), TRUE);
}

void frmAbout::LeftAlone() { logic_.LeftAlone(); }

bool frmAbout::Minimized() const { return IsIconic(hwnd()); }

void frmAbout::Restore() {
    ShowWindow(hwnd(), SW_RESTORE);
    Show();
}

void frmAbout::Layout(int dpi, const RECT* around) {
    dpi_ = dpi;
    icons_.Apply(hwnd(), dpi);
    auto font = std::make_unique<DialogFont>(dpi, Captions());
    // A push button draws its caption inside its raised edge.
    const TextExtent buttonEdge{2 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)),
                                2 * GetSystemMetricsForDpi(SM_CYEDGE, static_cast<UINT>(dpi))};
    // Twips follow the density already, so the font counts against the design size at this
    // same density.
    measured_ = font.get();
    const frmAboutLayout layout =
        logic_.Layout(dpi, font->points(), FontScale::kDesignDpi, buttonEdge);
    measured_ = nullptr;

    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->Place(Rect(layout.labels[i]), font->handle());
    cmdOK_->Place(Rect(layout.cmdOK), font->handle());
    Command1_->Place(Rect(layout.Command1), font->handle());
    // The controls hold the new font before the old one goes.
    font_ = std::move(font);
    Line1_.Place(dpi, layout.scale);
    // The window stays where it was placed, or where the system suggests for a new density;
    // only its size grows.
    WindowStyle::kFixedDialog.Place(hwnd(), Rect(layout.client), dpi, around);
}

LRESULT frmAbout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kCommand1Id &&
                (HIWORD(wParam) == BN_SETFOCUS || HIWORD(wParam) == BN_KILLFOCUS)) {
                // However the focus came, Enter presses the button that has it, else OK.
                const bool focused = HIWORD(wParam) == BN_SETFOCUS;
                SendMessageW(hwnd(), DM_SETDEFID, focused ? kCommand1Id : IDOK, 0);
                return 0;
            }
            if (HIWORD(wParam) != BN_CLICKED) break;
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:  // Escape, whatever has the focus
                    logic_.cmdOK_Click();
                    return 0;
                case kCommand1Id:
                    logic_.Command1_Click();
                    return 0;
            }
            break;
        case WM_CLOSE:
            logic_.cmdOK_Click();
            return 0;
        case WM_SIZE:
            // Taken back once the minimize is done, not from inside it.
            if (wParam == SIZE_MINIMIZED) PostMessageW(hwnd(), kResized, 0, 0);
            break;
        case kResized:
            logic_.Form_Resize();
            return 0;
        case WM_DPICHANGED:
            Layout(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            loop_.Closed(hwnd());
            break;
    }
    return Default(message, wParam, lParam);
}

void frmAbout::OnDestroyed() {
    // Its owner has no other use.
    if (owner_) DestroyWindow(owner_);
    owner_ = nullptr;
}

void frmAbout::ShowMessage(const std::string& text, const std::string& title) {
    showMessage_(hwnd(), text, title);
}

void frmAbout::OpenAddress(const std::string& address) { openUrl_(hwnd(), address); }

void frmAbout::Close() { Destroy(); }

TextExtent frmAbout::Measure(const char* caption) {
    const DialogFont* font = measured_ ? measured_ : font_.get();
    if (!font) return {0, 0};
    HDC dc = GetDC(hwnd());
    HGDIOBJ before = SelectObject(dc, font->handle());
    const std::wstring text = Wide(caption);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, before);
    ReleaseDC(hwnd(), dc);
    return TextExtent{extent.cx, extent.cy};
}

void frmAbout::StartSysInfo() { logic_.StartSysInfo(); }

bool frmAbout::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                           std::string& KeyVal) {
    return logic_.GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

}  // namespace quorvane
