/*
 * Converts the path to UTF-16 and judges the file by its attributes alone, without opening it. A
 * path that is empty, malformed or not found gives false.
 */
#include "SystemFileTest.h"

#include <windows.h>

#include <string>

namespace quorvane {
namespace {

bool ToWide(const std::string& utf8, std::wstring& wide) {
    if (utf8.empty()) return false;
    // The first call only measures. As the size is passed explicitly, the length counts no
    // terminator.
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                     static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                               static_cast<int>(utf8.size()), wide.data(), length) == length;
}

}  // namespace

bool SystemFileTest::IsPlainFile(const std::string& path) {
    std::wstring wide;
    // An embedded NUL would cut the name short at c_str(), and a different file would be tested.
    if (!ToWide(path, wide) || wide.find(L'\0') != std::wstring::npos) return false;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    constexpr DWORD kNotPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kNotPlain) == 0;
}

}  // namespace quorvane
