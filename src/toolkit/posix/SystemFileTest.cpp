#include "SystemFileTest.h"

#include <sys/stat.h>

namespace quorvane {

bool SystemFileTest::IsPlainFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::string::size_type slash = path.rfind('/');
    std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A name ending in '/' is a folder; a leading dot hides a file on these systems.
    if (nameStart >= path.size() || path[nameStart] == '.') return false;
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace quorvane
