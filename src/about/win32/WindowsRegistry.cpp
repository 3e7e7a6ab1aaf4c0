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

// The types whose data RegQueryValueExA converts from UTF-16 to the ANSI code page.
bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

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
    // The conversion gives a look-alike for what the code page lacks, best fit or "?": "Müller"
    // reads "Muller" at code page 932, and names another folder. Such a text is not the value.
    if (result == ERROR_SUCCESS && data && IsText(valueType) &&
        !StoredAs(key, name, std::string(reinterpret_cast<const char*>(data), valueSize)))
        return kNoTranslation;
    return result;
}

bool WindowsRegistry::StoredAs(Handle key, const std::string& name, const std::string& ansi) {
    static auto* const queryWide = Advapi<decltype(RegQueryValueExW)>("RegQueryValueExW");
    if (!queryWide) return false;
    // The name came through ToAnsi, which refuses look-alikes, so it widens back to itself.
    const std::optional<std::wstring> wideName = WideText::Widen(CP_ACP, name, true);
    if (!wideName) return false;
    DWORD type = 0, size = 0;
    if (queryWide(KeyHandle(key), wideName->c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return false;
    std::wstring stored((size + 1) / sizeof(wchar_t), L'\0');
    if (queryWide(KeyHandle(key), wideName->c_str(), nullptr, &type,
                  reinterpret_cast<BYTE*>(stored.data()), &size) != ERROR_SUCCESS ||
        !IsText(type))
        return false;
    stored.resize(size / sizeof(wchar_t));
    return WideText::Widen(CP_ACP, ansi, false) == stored;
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
