#include "WindowsRegistry.h"

#include <windows.h>

#include "SystemLibrary.h"
#include "WideText.h"

namespace quorvane {
namespace {

// Predefined roots are 32-bit values that Windows sign-extends into a handle.
HKEY RootHandle(std::int32_t root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(root)));
}

HKEY KeyHandle(Registry::Handle key) { return reinterpret_cast<HKEY>(key); }

// advapi32 is mapped only once the launcher reads the registry.
template <class Function>
Function* Advapi(const char* name) {
    return SystemLibrary::Find<Function>(L"advapi32.dll", name);
}

}  // namespace

std::int32_t WindowsRegistry::OpenKey(std::int32_t root, const std::string& path,
                                      std::uint32_t access, Handle& key) {
    if (path.find('\0') != std::string::npos) return kInvalidParameter;
    static auto* const openKey = Advapi<decltype(RegOpenKeyExA)>("RegOpenKeyExA");
    if (!openKey) return ERROR_PROC_NOT_FOUND;
    HKEY opened = nullptr;
    LONG result = openKey(RootHandle(root), path.c_str(), 0, access, &opened);
    if (result == ERROR_SUCCESS) key = reinterpret_cast<Handle>(opened);
    return result;
}

std::int32_t WindowsRegistry::QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                                         std::uint8_t* data, std::uint32_t& size) {
    if (name.find('\0') != std::string::npos) return kInvalidParameter;
    static auto* const queryValue = Advapi<decltype(RegQueryValueExA)>("RegQueryValueExA");
    if (!queryValue) return ERROR_PROC_NOT_FOUND;
    DWORD valueType = 0;
    DWORD valueSize = size;
    LONG result = queryValue(KeyHandle(key), name.c_str(), nullptr, &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return result;
}

std::int32_t WindowsRegistry::CloseKey(Handle key) noexcept {
    static auto* const closeKey = Advapi<decltype(RegCloseKey)>("RegCloseKey");
    return closeKey ? closeKey(KeyHandle(key)) : ERROR_PROC_NOT_FOUND;
}

std::optional<std::string> WindowsRegistry::ToAnsi(const std::string& utf8) {
    const std::optional<std::wstring> wide = WideText::FromUtf8(utf8);
    if (!wide) return std::nullopt;
    return WideText::Narrow(CP_ACP, *wide);
}

std::string WindowsRegistry::FromAnsi(const std::string& ansi) {
    return WideText::ToUtf8(WideText::Widen(CP_ACP, ansi, false).value_or(std::wstring()));
}

}  // namespace quorvane
