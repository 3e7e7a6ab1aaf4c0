#pragma once

#include "Registry.h"

namespace quorvane {

// Holds the handle of a key being opened and closes it on every way out of the scope, also the
// 0 that a failed open leaves: that close fails harmlessly, and its result does not matter.
class KeyCloser {
public:
    explicit KeyCloser(Registry& registry) : registry_(registry) {}
    ~KeyCloser() { registry_.CloseKey(key_); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

    // For the open to fill in, and for reading the key.
    Registry::Handle& Key() { return key_; }

private:
    Registry& registry_;
    Registry::Handle key_ = 0;
};

}  // namespace quorvane
