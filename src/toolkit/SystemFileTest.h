#pragma once

#include <string>

#include "FileTest.h"

namespace quorvane {

// Answers from the real file system: GetFileAttributesW on Windows, stat() elsewhere, where a
// name starting with '.' counts as hidden.
class SystemFileTest : public FileTest {
public:
    bool IsPlainFile(const std::string& path) override;
};

}  // namespace quorvane
