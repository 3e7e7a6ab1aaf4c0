#include "ClockUniformSource.h"

#include <chrono>
#include <cstdint>

namespace quorvane {

ClockUniformSource::ClockUniformSource() { Reseed(); }

void ClockUniformSource::Reseed() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // seed_seq spreads nearby clock readings over the whole state.
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seq);
}

float ClockUniformSource::Next() {
    // 24 random bits times 2^-24 is exact in a float and never reaches 1,
    // unlike uniform_real_distribution<float>, which can round up to 1.0.
    const std::uint32_t bits = static_cast<std::uint32_t>(engine_()) >> 8;
    return static_cast<float>(bits) * 0x1p-24f;
}

}  // namespace quorvane
