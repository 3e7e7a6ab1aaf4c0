#pragma once

#include <string>

namespace quorvane {

// Opens the home page in a new tab that cannot reach the game's page; a blocked pop-up is
// silent.
class HomePageOpener {
public:
    static void Open(const std::string& address);
};

}  // namespace quorvane
