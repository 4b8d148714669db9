#pragma once
#include <cstdint>
#include <random>

namespace skyramp {

// The game's random draws. One generator, seeded from the command line (--seed) so runs repeat.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

} // namespace skyramp
