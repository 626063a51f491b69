#pragma once
// Random numbers, injectable so that tests are reproducible.
#include <cstdint>
#include <memory>

namespace Engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint64_t Next64() = 0;
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max), upper bound excluded; min when the range is empty.
    int32_t RangeInt(int32_t min, int32_t max);
};

// splitmix64: fast, good enough for identifiers and effects, same sequence for a seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next64() override;

private:
    uint64_t state_;
};

// Seeded once from the operating system.
std::unique_ptr<RandomSource> MakeSystemRandom();

}  // namespace Engine
