#pragma once

#include <optional>
#include <string>

namespace quorvane {

// Windows only: between the UTF-16 of the wide API and the program's UTF-8
// or a code page.
class WideText {
public:
    // Nothing when the bytes are not valid text in that code page (strict) or
    // cannot be converted at all.
    static std::optional<std::wstring> Widen(unsigned codePage, const std::string& text,
                                             bool strict);
    // Nothing when the code page cannot hold every character: no best-fit
    // look-alikes, which could name another key or file.
    static std::optional<std::string> Narrow(unsigned codePage, const std::wstring& wide);

    static std::optional<std::wstring> FromUtf8(const std::string& utf8);
    static std::string ToUtf8(const std::wstring& wide);
};

// A caption or name of the program's own, which is valid UTF-8, for the wide API.
inline std::wstring Wide(const char* utf8) {
    return WideText::FromUtf8(utf8).value_or(std::wstring());
}

}  // namespace quorvane
