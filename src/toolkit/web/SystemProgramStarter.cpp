#include "SystemProgramStarter.h"

namespace quorvane {

// A page cannot start a program of the system.
bool SystemProgramStarter::Start(const std::string&) { return false; }

}  // namespace quorvane
