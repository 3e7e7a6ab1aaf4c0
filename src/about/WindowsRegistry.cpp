#include "WindowsRegistry.h"

#include <windows.h>

namespace quorvane {
namespace {

// Predefined roots are 32-bit values that Windows sign-extends into a handle.
HKEY RootHandle(std::int32_t root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(root)));
}

HKEY KeyHandle(Registry::Handle key) { return reinterpret_cast<HKEY>(key); }

std::optional<std::wstring> Widened(UINT codePage, DWORD flags, const std::string& text) {
    if (text.empty()) return std::wstring();
    int length = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

}  // namespace

std::int32_t WindowsRegistry::OpenKey(std::int32_t root, const std::string& path,
                                      std::uint32_t access, Handle& key) {
    if (path.find('\0') != std::string::npos) return kInvalidParameter;
    HKEY opened = nullptr;
    LONG result = RegOpenKeyExA(RootHandle(root), path.c_str(), 0, access, &opened);
    if (result == ERROR_SUCCESS) key = reinterpret_cast<Handle>(opened);
    return result;
}

std::int32_t WindowsRegistry::QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                                         std::uint8_t* data, std::uint32_t& size) {
    if (name.find('\0') != std::string::npos) return kInvalidParameter;
    DWORD valueType = 0;
    DWORD valueSize = size;
    LONG result =
        RegQueryValueExA(KeyHandle(key), name.c_str(), nullptr, &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return result;
}

std::int32_t WindowsRegistry::CloseKey(Handle key) { return RegCloseKey(KeyHandle(key)); }

std::optional<std::string> WindowsRegistry::ToAnsi(const std::string& utf8) {
    std::optional<std::wstring> wide = Widened(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    int size = static_cast<int>(wide->size());
    // No best-fit look-alikes: a name that the code page cannot hold must not open another key.
    BOOL lossy = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), size, nullptr, 0,
                                     nullptr, &lossy);
    if (length <= 0 || lossy) return std::nullopt;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), size, ansi.data(), length,
                        nullptr, nullptr);
    return ansi;
}

std::string WindowsRegistry::FromAnsi(const std::string& ansi) {
    std::optional<std::wstring> wide = Widened(CP_ACP, 0, ansi);
    if (!wide || wide->empty()) return std::string();
    int size = static_cast<int>(wide->size());
    int length = WideCharToMultiByte(CP_UTF8, 0, wide->data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide->data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace quorvane
