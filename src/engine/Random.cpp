/*
 * Turns 64-bit draws from the virtual Next64 into floats and integers within a range, with a
 * seeded generator as the source.
 */
#include "engine/Random.h"

#include <random>

namespace Engine {

float RandomSource::Range(float min, float max) {
    // 24 random bits give every float step of [0, 1] with both ends reachable.
    const float unit = static_cast<float>(Next64() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

int32_t RandomSource::RangeInt(int32_t min, int32_t max) {
    // Returns without a draw, so an empty range does not advance the sequence.
    if (max <= min) return min;
    // Widened because max - min can exceed int32_t. For -2 and 3 the span is 5, giving -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Next64() % span));
}

uint64_t SeededRandom::Next64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<RandomSource> MakeSystemRandom() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return std::make_unique<SeededRandom>(seed);
}

}  // namespace Engine
