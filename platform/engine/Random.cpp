/*
 * Maps draws from one generator onto integer and float ranges. An empty range returns early
 * without advancing the generator, which later draws in a repeatable run depend on.
 */
#include "platform/engine/Random.h"

namespace skyramp {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // This distribution includes both ends, hence the - 1: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    float t = float(std::generate_canonical<double, 53>(gen_));
    return minInclusive + t * (maxInclusive - minInclusive);
}

} // namespace skyramp
