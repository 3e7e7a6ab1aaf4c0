#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Registry.h"
#include "frmAboutControls.h"
#include "frmAboutLayout.h"

namespace quorvane {

class SysInfoLauncher;
class SystemSysInfoLauncher;

// The About window's behaviour without a toolkit: what its buttons do, the system information
// launcher, and the size the window asks for. The front end makes the controls, forwards their
// events here and carries out what `controls` is told.
class frmAboutLogic {
public:
    // Makes the registry the launcher reads, on first use; null for this system's.
    using MakeRegistry = std::function<std::unique_ptr<Registry>()>;

    explicit frmAboutLogic(frmAboutControls& controls, MakeRegistry makeRegistry = nullptr);
    ~frmAboutLogic();
    frmAboutLogic(const frmAboutLogic&) = delete;
    frmAboutLogic& operator=(const frmAboutLogic&) = delete;

    // OK, Escape and the close box: the window closes.
    void cmdOK_Click();
    // The home page goes to the desktop; the window stays.
    void Command1_Click();
    // The main window closed, and this one is the program's last. It has no taskbar entry, so
    // minimized it would leave the game running with nothing on the desktop to find it by: a
    // minimized one is restored, and from now on each minimize is undone at once.
    void LeftAlone();
    // The window's state changed: minimized, restored.
    void Form_Resize();

    // Finds the system information tool through the registry and starts it, or says that it
    // cannot.
    void StartSysInfo();
    // Reads one registry value as text; true on success.
    bool GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                     std::string& KeyVal);

    // The places at `dpi` for a font of `points` at `fontDpi`, its captions measured by the
    // front end; `buttonEdge` is what a button's border takes of its width and height.
    frmAboutLayout Layout(int dpi, double points, double fontDpi, TextExtent buttonEdge) const;

private:
    SysInfoLauncher& launcher();

    frmAboutControls& controls_;
    MakeRegistry makeRegistry_;
    bool alone_ = false;
    // Made on first use: nothing of the launcher is needed to show the window.
    std::unique_ptr<SystemSysInfoLauncher> launcher_;
};

}  // namespace quorvane
