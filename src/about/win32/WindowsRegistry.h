#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Registry.h"

namespace quorvane {

// The Windows registry through advapi32's ANSI calls. A text value that the ANSI code page
// cannot hold fails to read, with kNoTranslation, rather than read as a look-alike.
class WindowsRegistry : public Registry {
public:
    std::int32_t OpenKey(std::int32_t root, const std::string& path, std::uint32_t access,
                         Handle& key) override;
    std::int32_t QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                            std::uint8_t* data, std::uint32_t& size) override;
    std::int32_t CloseKey(Handle key) noexcept override;
    std::optional<std::string> ToAnsi(const std::string& utf8) override;
    std::string FromAnsi(const std::string& ansi) override;

private:
    // Whether the value, read as UTF-16, is exactly what its ANSI text converts back to.
    static bool StoredAs(Handle key, const std::string& name, const std::string& ansi);
};

}  // namespace quorvane
