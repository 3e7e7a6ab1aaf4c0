#pragma once

#include <string>

#include "ProgramStarter.h"

namespace quorvane {

// Starts programs through the operating system: CreateProcessW on Windows, posix_spawn
// elsewhere. The started program is not a child the caller has to reap.
class SystemProgramStarter : public ProgramStarter {
public:
    bool Start(const std::string& path) override;
};

}  // namespace quorvane
