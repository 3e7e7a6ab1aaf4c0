#pragma once

#include <string>

namespace quorvane {

// Hands an address to the program Windows has for it (the browser for a web page).
class HomePageOpener {
public:
    // `owner` is the HWND of the window asking, or null. Failures are not reported: the player
    // sees whether a browser came up.
    void Open(void* owner, const std::string& address);
    // The folder of the running program, however long its path: the program Windows has for
    // the address is started there.
    static std::wstring ProgramFolder();
};

}  // namespace quorvane
