#include "WideText.h"

#include <windows.h>

namespace quorvane {

std::optional<std::wstring> WideText::Widen(unsigned codePage, const std::string& text,
                                            bool strict) {
    if (text.empty()) return std::wstring();
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length) != length)
        return std::nullopt;
    return wide;
}

std::optional<std::string> WideText::Narrow(unsigned codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // The ANSI code page can be UTF-8 (the system-wide setting or a manifest), and for UTF-8
    // WideCharToMultiByte refuses every flag but WC_ERR_INVALID_CHARS and any default-character
    // argument. It has no look-alikes to refuse; what it cannot hold is a lone surrogate.
    if (codePage == CP_ACP) codePage = GetACP();
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    BOOL* lossyOut = utf8 ? nullptr : &lossy;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, lossyOut);
    if (length <= 0 || lossy) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr,
                            lossyOut) != length ||
        lossy)
        return std::nullopt;
    return text;
}

std::optional<std::wstring> WideText::FromUtf8(const std::string& utf8) {
    return Widen(CP_UTF8, utf8, true);
}

std::string WideText::ToUtf8(const std::wstring& wide) {
    return Narrow(CP_UTF8, wide).value_or(std::string());
}

}  // namespace quorvane
