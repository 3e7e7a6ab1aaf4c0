#pragma once

#include <random>

#include "UniformSource.h"

namespace quorvane {

// Mersenne Twister reseeded from the high-resolution clock.
class ClockUniformSource : public UniformSource {
public:
    ClockUniformSource();
    void Reseed() override;
    float Next() override;

private:
    std::mt19937 engine_;
};

}  // namespace quorvane
