#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Registry.h"

namespace quorvane {

// A registry held in memory, for tests. Names match without regard to ASCII case, as on Windows;
// texts are taken as UTF-8 both ways. Every call is recorded.
class MemoryRegistry : public Registry {
public:
    struct Value {
        std::uint32_t type = 0;
        std::string bytes;  // raw, as stored
        // When set, queries copy what fits and report this size instead of the true one, like a
        // registry that misreports.
        std::optional<std::uint32_t> reportedSize;

        static Value Text(const std::string& text);  // with its terminating NUL
        static Value Number(std::uint32_t number);   // 4 bytes, little-endian
        static Value Raw(std::uint32_t type, std::string bytes);
    };

    struct OpenCall {
        std::int32_t root;
        std::string path;
        std::uint32_t access;
        std::int32_t result;
        Handle key;
    };
    struct QueryCall {
        Handle key;
        std::string name;
        std::uint32_t capacity;
    };

    void AddKey(std::int32_t root, const std::string& path);
    void SetValue(std::int32_t root, const std::string& path, const std::string& name, Value value);

    const std::vector<OpenCall>& Opens() const { return opens_; }
    const std::vector<QueryCall>& Queries() const { return queries_; }
    const std::vector<Handle>& Closes() const { return closes_; }
    // Keys opened and not closed yet.
    std::size_t OpenKeys() const { return open_.size(); }

    std::int32_t OpenKey(std::int32_t root, const std::string& path, std::uint32_t access,
                         Handle& key) override;
    std::int32_t QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                            std::uint8_t* data, std::uint32_t& size) override;
    std::int32_t CloseKey(Handle key) noexcept override;
    std::optional<std::string> ToAnsi(const std::string& utf8) override;
    std::string FromAnsi(const std::string& ansi) override;

private:
    using KeyId = std::pair<std::int32_t, std::string>;
    using Values = std::map<std::string, Value>;

    std::map<KeyId, Values> keys_;
    std::map<Handle, KeyId> open_;
    Handle nextHandle_ = 0x100;
    std::vector<OpenCall> opens_;
    std::vector<QueryCall> queries_;
    std::vector<Handle> closes_;
};

}  // namespace quorvane
