/*
 * Keeps keys and values in nested maps under names lowered in ASCII and answers registry calls
 * from them. A test fills the maps with AddKey and SetValue; OpenKey then hands out a handle,
 * QueryValue follows it back to its key, and CloseKey forgets it. Those three calls are logged
 * even when they fail, so a test can check what was asked and in what order.
 */
#include "MemoryRegistry.h"

#include <algorithm>
#include <cstring>

namespace quorvane {
namespace {

std::string Folded(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

MemoryRegistry::Value MemoryRegistry::Value::Text(const std::string& text) {
    return Raw(kTypeText, text + '\0');
}

MemoryRegistry::Value MemoryRegistry::Value::Number(std::uint32_t number) {
    std::string bytes;
    // 258 is 0x102 and becomes the bytes 02 01 00 00, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((number >> (8 * i)) & 0xFF);
    return Raw(kTypeNumber, bytes);
}

MemoryRegistry::Value MemoryRegistry::Value::Raw(std::uint32_t type, std::string bytes) {
    Value value;
    value.type = type;
    value.bytes = std::move(bytes);
    return value;
}

void MemoryRegistry::AddKey(std::int32_t root, const std::string& path) {
    // Indexing creates a key without values, or leaves an existing key's values as they are.
    keys_[{root, Folded(path)}];
}

void MemoryRegistry::SetValue(std::int32_t root, const std::string& path, const std::string& name,
                              Value value) {
    keys_[{root, Folded(path)}][Folded(name)] = std::move(value);
}

std::int32_t MemoryRegistry::OpenKey(std::int32_t root, const std::string& path,
                                     std::uint32_t access, Handle& key) {
    KeyId id{root, Folded(path)};
    std::int32_t result = kFileNotFound;
    if (keys_.count(id) != 0) {
        key = nextHandle_;
        nextHandle_ += 4;
        open_[key] = id;
        result = kSuccess;
    }
    opens_.push_back({root, path, access, result, result == kSuccess ? key : 0});
    return result;
}

std::int32_t MemoryRegistry::QueryValue(Handle key, const std::string& name, std::uint32_t& type,
                                        std::uint8_t* data, std::uint32_t& size) {
    // Logged before size is overwritten, so the record holds the room the caller offered.
    queries_.push_back({key, name, size});
    auto open = open_.find(key);
    if (open == open_.end()) return kInvalidHandle;
    const Values& values = keys_.at(open->second);
    auto found = values.find(Folded(name));
    if (found == values.end()) return kFileNotFound;
    const Value& value = found->second;

    type = value.type;
    std::size_t stored = value.bytes.size();
    if (value.reportedSize) {
        // With 4 bytes stored, room for 1024 and a reported size of 5000, 4 bytes are copied and
        // 5000 is returned as success.
        std::size_t copied = std::min<std::size_t>(stored, size);
        if (copied > 0) std::memcpy(data, value.bytes.data(), copied);
        size = *value.reportedSize;
        return kSuccess;
    }
    if (stored > size) {
        size = static_cast<std::uint32_t>(stored);
        return kMoreData;
    }
    if (stored > 0) std::memcpy(data, value.bytes.data(), stored);
    size = static_cast<std::uint32_t>(stored);
    return kSuccess;
}

std::int32_t MemoryRegistry::CloseKey(Handle key) noexcept {
    closes_.push_back(key);
    // A handle that is not open, such as 0, gives kInvalidHandle but is logged all the same.
    return open_.erase(key) != 0 ? kSuccess : kInvalidHandle;
}

std::optional<std::string> MemoryRegistry::ToAnsi(const std::string& utf8) { return utf8; }

std::string MemoryRegistry::FromAnsi(const std::string& ansi) { return ansi; }

}  // namespace quorvane
