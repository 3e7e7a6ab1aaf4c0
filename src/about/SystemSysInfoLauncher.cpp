#include "SystemSysInfoLauncher.h"

#include <utility>

#include "PlatformRegistry.h"

namespace quorvane {

SystemSysInfoLauncher::SystemSysInfoLauncher(SysInfoLauncher::ShowMessage showMessage)
    : registry_(MakePlatformRegistry()),
      launcher_(*registry_, starter_, files_, std::move(showMessage)) {}

}  // namespace quorvane
