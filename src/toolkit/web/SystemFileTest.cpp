#include "SystemFileTest.h"

namespace quorvane {

// A page sees none of the system's files.
bool SystemFileTest::IsPlainFile(const std::string&) { return false; }

}  // namespace quorvane
