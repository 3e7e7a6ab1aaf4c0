#include "EmptyRegistry.h"

namespace quorvane {

std::int32_t EmptyRegistry::OpenKey(std::int32_t, const std::string&, std::uint32_t, Handle&) {
    return kFileNotFound;
}

std::int32_t EmptyRegistry::QueryValue(Handle, const std::string&, std::uint32_t&, std::uint8_t*,
                                       std::uint32_t&) {
    return kInvalidHandle;
}

std::int32_t EmptyRegistry::CloseKey(Handle) noexcept { return kInvalidHandle; }

std::optional<std::string> EmptyRegistry::ToAnsi(const std::string& utf8) { return utf8; }

std::string EmptyRegistry::FromAnsi(const std::string& ansi) { return ansi; }

}  // namespace quorvane
