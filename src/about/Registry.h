#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

// The few registry calls the launcher makes, shaped like RegOpenKeyExA, RegQueryValueExA and
// RegCloseKey. Key and value names are passed in the system's ANSI code page; ToAnsi and
// FromAnsi convert between that and UTF-8.
class Registry {
public:
    using Handle = std::uintptr_t;  // 0 is no key

    // Predefined root, as the signed 32-bit value Windows sign-extends into an HKEY.
    static constexpr std::int32_t kLocalMachine = static_cast<std::int32_t>(0x80000002u);
    // KEY_READ, which is all a lookup needs; KEY_ALL_ACCESS (0x2003F) would be refused below
    // HKEY_LOCAL_MACHINE to anyone but an administrator.
    static constexpr std::uint32_t kKeyRead = 0x20019;
    static constexpr std::uint32_t kTypeText = 1;    // REG_SZ
    static constexpr std::uint32_t kTypeNumber = 4;  // REG_DWORD, little-endian
    static constexpr std::int32_t kSuccess = 0;
    static constexpr std::int32_t kFileNotFound = 2;
    static constexpr std::int32_t kInvalidHandle = 6;
    static constexpr std::int32_t kInvalidParameter = 87;
    static constexpr std::int32_t kMoreData = 234;
    // ERROR_NO_UNICODE_TRANSLATION: a text the ANSI code page has no form for.
    static constexpr std::int32_t kNoTranslation = 1113;

    virtual ~Registry() = default;

    // Opens `path` below `root` with the access mask; 0 on success, with `key` set.
    virtual std::int32_t OpenKey(std::int32_t root, const std::string& path, std::uint32_t access,
                                 Handle& key) = 0;
    // Reads the value `name` into `data`, which holds `size` bytes. On success (0) `type` is the
    // value's type and `size` the bytes stored, a text's terminating NUL included. A text that
    // the ANSI code page cannot hold exactly fails with kNoTranslation.
    virtual std::int32_t QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                                    std::uint8_t* data, std::uint32_t& size) = 0;
    // Never throws, so a key can be closed while an error is on its way out.
    virtual std::int32_t CloseKey(Handle key) noexcept = 0;

    // UTF-8 to the ANSI code page; nothing when the text cannot be written there.
    virtual std::optional<std::string> ToAnsi(const std::string& utf8) = 0;
    // ANSI code page to UTF-8.
    virtual std::string FromAnsi(const std::string& ansi) = 0;
};

}  // namespace quorvane
