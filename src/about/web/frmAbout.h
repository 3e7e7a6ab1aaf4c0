#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "PageWindow.h"
#include "frmAboutControls.h"
#include "frmAboutLogic.h"

namespace quorvane {

// The credits window on the page: name, version, author and home page, a button that opens
// the home page, and OK. Not modal; what it does is frmAboutLogic's. `closed` runs when it
// closes; the owner destroys it afterwards, outside its own handlers.
class frmAbout : private frmAboutControls {
public:
    explicit frmAbout(std::function<void()> closed);
    ~frmAbout() override;

    // Puts the client area's top-left there on the page, the frame kept in the viewport.
    void MoveClientTo(int left, int top);
    // The same, clear of the box `other` where the viewport leaves room for both.
    void MoveClientBeside(int left, int top, const dom::Box& other);
    // In front, with the focus inside it.
    void BringForward();

    void StartSysInfo();
    bool GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                     std::string& KeyVal);

private:
    void ShowMessage(const std::string& text, const std::string& title) override;
    void OpenAddress(const std::string& address) override;
    void Close() override;
    TextExtent Measure(const char* caption) override;

    std::function<void()> closed_;
    PageWindow window_;
    frmAboutLogic logic_;
};

}  // namespace quorvane
