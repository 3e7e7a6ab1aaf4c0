/*
 * Turns the About window's events into calls on the controls interface, so that front ends share
 * one behaviour. System information requests go through a launcher built on first use, whose
 * messages come back through the same controls. Once LeftAlone has set its flag, which is never
 * cleared, a resize event also undoes a minimize.
 */
#include "frmAboutLogic.h"

#include <utility>

#include "FontScale.h"
#include "PlatformRegistry.h"
#include "SysInfoLauncher.h"
#include "SystemSysInfoLauncher.h"
#include "frmAboutDefinition.h"

namespace quorvane {

frmAboutLogic::frmAboutLogic(frmAboutControls& controls, MakeRegistry makeRegistry)
    : controls_(controls),
      makeRegistry_(makeRegistry ? std::move(makeRegistry) : MakeRegistry(&MakePlatformRegistry)) {}

// Defined here, where SystemSysInfoLauncher is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmAboutLogic::~frmAboutLogic() = default;

void frmAboutLogic::cmdOK_Click() { controls_.Close(); }

void frmAboutLogic::Command1_Click() { controls_.OpenAddress(frmAboutDefinition::kHomePage); }

void frmAboutLogic::LeftAlone() {
    alone_ = true;
    Form_Resize();
}

void frmAboutLogic::Form_Resize() {
    // If restoring brings another resize event, the window is no longer minimized and the call
    // does nothing.
    if (alone_ && controls_.Minimized()) controls_.Restore();
}

SysInfoLauncher& frmAboutLogic::launcher() {
    if (!launcher_) {
        // The callback captures this; the launcher is owned here, so it does not outlive the
        // window logic.
        launcher_ = std::make_unique<SystemSysInfoLauncher>(
            [this](const std::string& text, const std::string& title) {
                controls_.ShowMessage(text, title);
            },
            makeRegistry_());
    }
    return launcher_->launcher();
}

void frmAboutLogic::StartSysInfo() { launcher().StartSysInfo(); }

bool frmAboutLogic::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                                std::string& KeyVal) {
    return launcher().GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

frmAboutLayout frmAboutLogic::Layout(int dpi, double points, double fontDpi,
                                     TextExtent buttonEdge) const {
    // A larger font grows the whole layout; a face that draws the same points wider grows the
    // controls whose captions it would not fit.
    return frmAboutLayout::For(
        dpi, FontScale::For(points, fontDpi),
        [this](const char* caption) { return controls_.Measure(caption); }, buttonEdge);
}

}  // namespace quorvane
