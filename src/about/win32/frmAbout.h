#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Control.h"
#include "DialogFont.h"
#include "EventLoop.h"
#include "LineShape.h"
#include "Window.h"
#include "WindowIcons.h"
#include "frmAboutControls.h"
#include "frmAboutLogic.h"

namespace quorvane {

// The credits window on Win32: name, version, author and home page, a button that opens the
// home page, and OK. Not modal; kept out of the taskbar by an invisible owner of its own, so
// that it neither follows the main window nor dies with it. What it does is frmAboutLogic's.
class frmAbout : public Window, private frmAboutControls {
public:
    // Hands the home page address (UTF-8) to the shell; the owner is this window.
    using UrlHandler = std::function<void(HWND owner, const std::string& url)>;
    // Shows the launcher's message box (UTF-8) owned by this window.
    using MessageShower =
        std::function<void(HWND owner, const std::string& text, const std::string& title)>;

    static constexpr int kCommand1Id = 100;  // cmdOK is IDOK, which Enter presses
    // Posted to itself after it was minimized.
    static constexpr UINT kResized = WM_APP + 1;

    // Creates the window with its controls, not yet shown.
    explicit frmAbout(EventLoop& loop, UrlHandler openUrl = nullptr,
                      MessageShower showMessage = nullptr);
    ~frmAbout() override;

    // Makes it visible and brings it to the front.
    void Show();
    // The main window closed: this is the program's last window, and is not let be lost
    // minimized.
    void LeftAlone();

    // Finds the system information tool through the registry and starts it, or says that it
    // cannot.
    void StartSysInfo();
    // Reads one registry value as text; true on success.
    bool GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                     std::string& KeyVal);

    HWND cmdOK() const { return cmdOK_ ? cmdOK_->hwnd() : nullptr; }
    HWND Command1() const { return Command1_ ? Command1_->hwnd() : nullptr; }
    HWND owner() const { return owner_; }
    int dpi() const { return dpi_; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyed() override;
    void ShowMessage(const std::string& text, const std::string& title) override;
    void OpenAddress(const std::string& address) override;
    void Close() override;
    TextExtent Measure(const char* caption) override;
    bool Minimized() const override;
    void Restore() override;
    // Places the controls and sizes the window for `dpi`; keeps the top-left of `around`.
    void Layout(int dpi, const RECT* around);

    EventLoop& loop_;
    UrlHandler openUrl_;
    MessageShower showMessage_;
    HWND owner_ = nullptr;
    int dpi_ = 96;
    WindowIcons icons_;
    std::unique_ptr<DialogFont> font_;
    const DialogFont* measured_ = nullptr;  // the font being laid out in, while it is
    std::array<std::optional<Control>, 5> labels_;
    std::optional<Control> cmdOK_;
    std::optional<Control> Command1_;
    LineShape Line1_;
    frmAboutLogic logic_;
};

}  // namespace quorvane
