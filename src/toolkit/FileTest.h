#pragma once

#include <string>

namespace quorvane {

// Asks the file system about a path.
class FileTest {
public:
    virtual ~FileTest() = default;

    // True when `path` (UTF-8) names an existing regular file that is neither hidden nor, on
    // Windows, a system file.
    virtual bool IsPlainFile(const std::string& path) = 0;
};

}  // namespace quorvane
