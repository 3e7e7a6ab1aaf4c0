#pragma once

#include <string>

namespace quorvane {

// Starts another program and does not wait for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Starts the program at `path` (UTF-8, full path) in a normal window with the focus, with
    // nothing passed to it and no shell in between. False when it could not be started.
    virtual bool Start(const std::string& path) = 0;
};

}  // namespace quorvane
