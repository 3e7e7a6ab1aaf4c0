/*
 * Tells whether a UTF-8 path names something that exists and is neither folder, hidden nor system;
 * a failed conversion or lookup counts as no.
 */
#include "SystemFileTest.h"

#include <windows.h>

#include <optional>
#include <string>

#include "WideText.h"

namespace quorvane {

bool SystemFileTest::IsPlainFile(const std::string& path) {
    const std::optional<std::wstring> wide = WideText::FromUtf8(path);
    // c_str() would be read only up to an embedded NUL, testing a shorter path.
    if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos) return false;
    DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    constexpr DWORD kNotPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kNotPlain) == 0;
}

}  // namespace quorvane
