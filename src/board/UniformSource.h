#pragma once

namespace quorvane {

// Where the board's random draw comes from; tests put a fixed one in.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual void Reseed() = 0;
    // A value r with 0 <= r < 1.
    virtual float Next() = 0;
};

}  // namespace quorvane
