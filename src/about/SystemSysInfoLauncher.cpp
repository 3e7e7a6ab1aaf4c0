#include "SystemSysInfoLauncher.h"

#include <utility>

namespace quorvane {

SystemSysInfoLauncher::SystemSysInfoLauncher(SysInfoLauncher::ShowMessage showMessage,
                                             std::unique_ptr<Registry> registry)
    : registry_(std::move(registry)),
      launcher_(*registry_, starter_, files_, std::move(showMessage)) {}

}  // namespace quorvane
