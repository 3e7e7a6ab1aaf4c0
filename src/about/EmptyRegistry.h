#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Registry.h"

namespace quorvane {

// The registry of a system that has none: no key exists, so nothing can be read. Texts pass
// through as they are.
class EmptyRegistry : public Registry {
public:
    std::int32_t OpenKey(std::int32_t root, const std::string& path, std::uint32_t access,
                         Handle& key) override;
    std::int32_t QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                            std::uint8_t* data, std::uint32_t& size) override;
    std::int32_t CloseKey(Handle key) noexcept override;
    std::optional<std::string> ToAnsi(const std::string& utf8) override;
    std::string FromAnsi(const std::string& ansi) override;
};

}  // namespace quorvane
