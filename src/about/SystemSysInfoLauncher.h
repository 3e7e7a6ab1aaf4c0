#pragma once

#include <memory>

#include "PlatformRegistry.h"
#include "Registry.h"
#include "SysInfoLauncher.h"
#include "SystemFileTest.h"
#include "SystemProgramStarter.h"

namespace quorvane {

// The system information launcher over this system's own registry, program start and file
// test, as the About window uses it on every platform; only the message box is the window's own.
class SystemSysInfoLauncher {
public:
    // `registry` replaces the system's, for tests that pin what the lookup finds.
    explicit SystemSysInfoLauncher(SysInfoLauncher::ShowMessage showMessage,
                                   std::unique_ptr<Registry> registry = MakePlatformRegistry());

    SysInfoLauncher& launcher() { return launcher_; }

private:
    std::unique_ptr<Registry> registry_;
    SystemProgramStarter starter_;
    SystemFileTest files_;
    SysInfoLauncher launcher_;  // last: it holds the three above
};

}  // namespace quorvane
