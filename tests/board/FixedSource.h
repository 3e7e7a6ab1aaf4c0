#pragma once

#include <cstddef>
#include <vector>

#include "UniformSource.h"

namespace quorvane {

// Hands out the given draws in turn, round and round, and counts reseeds.
class FixedSource : public UniformSource {
public:
    explicit FixedSource(std::vector<float> draws, int* reseeds = nullptr)
        : draws_(std::move(draws)), reseeds_(reseeds) {}
    void Reseed() override {
        if (reseeds_) ++*reseeds_;
    }
    float Next() override { return draws_.at(next_++ % draws_.size()); }

    // The draw that makes cell k (1..9) fatal.
    static float DrawFor(int k) { return (static_cast<float>(k) - 0.5f) / 9.0f; }

private:
    std::vector<float> draws_;
    std::size_t next_ = 0;
    int* reseeds_;
};

}  // namespace quorvane
