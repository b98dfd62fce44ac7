#pragma once
// The engine's seeded random source. Same seed, same sequence, on every run of one binary:
// headless rides and tests rely on it. Never use rand().
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// xoshiro128** generator; the 64-bit seed is spread over its state with splitmix64, so any
// seed (including 0) gives a good state. Cheap to copy: a copy continues the same sequence.
class Random {
public:
    explicit Random(uint64_t seedValue = 1);

    // Restarts the sequence of the given seed.
    void seed(uint64_t seedValue);

    // Next raw 32-bit output.
    uint32_t next();

    // Uniform whole number in [a, b): a <= r < b. Equals a when a == b. When a > b the range
    // runs the other way, uniform over b < r <= a (a can come out, b never).
    int range(int a, int b);

    // Uniform real between a and b, both ends included; a > b works the same way round.
    float range(float a, float b);

    // Uniform real in [0, 1], both ends included.
    float value();

    // Scripted draws, for tests that must steer a rule through given rolls. While a script is set,
    // every range() call notes the bounds it asked for and returns the script's next value as it
    // is (a whole-number draw takes it whole); past the script's end, draws come from the
    // generator again. The script belongs to the caller and must outlive its use; null ends it.
    struct Script {
        std::vector<float> draws;                        // returned in order
        std::size_t used = 0;                            // draws returned so far
        std::vector<std::pair<float, float>> asked;      // (a, b) of every draw, in order
    };
    void useScript(Script* script) { script_ = script; }

private:
    // Uniform whole number in [0, bound), without bias. bound > 0.
    uint32_t below(uint32_t bound);

    // The scripted value of a draw of [a, b), or false to draw from the generator.
    bool scripted(float a, float b, float& out);

    std::array<uint32_t, 4> state_{};
    Script* script_ = nullptr;
};

// The engine-wide random source, for code that has no source of its own injected. Seeded with 1
// when first used; the app reseeds it at start (headless runs from their seed). Main thread only.
Random& globalRandom();

}  // namespace eng
