#include "engine/core/random.h"

#include <algorithm>

namespace eng {

namespace {

uint32_t rotateLeft(uint32_t v, int bits) { return (v << bits) | (v >> (32 - bits)); }

uint64_t splitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// value() picks one of valueSteps + 1 evenly spaced points k / valueSteps, k = 0..valueSteps,
// so 0 and 1 are both possible and every point is exact in a float.
constexpr uint32_t valueSteps = 1u << 24;

}  // namespace

Random::Random(uint64_t seedValue) { seed(seedValue); }

void Random::seed(uint64_t seedValue) {
    // splitmix64's output mix is a bijection, so two consecutive outputs are never both zero:
    // the state can never be the all-zero state the generator must avoid.
    uint64_t mix = seedValue;
    const uint64_t low = splitMix64(mix);
    const uint64_t high = splitMix64(mix);
    state_ = {static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32), static_cast<uint32_t>(high),
              static_cast<uint32_t>(high >> 32)};
}

uint32_t Random::next() {
    const uint32_t result = rotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 11);
    return result;
}

uint32_t Random::below(uint32_t bound) {
    // Multiply-and-shift with rejection of the few low products that would make the
    // result biased.
    uint64_t product = static_cast<uint64_t>(next()) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(next()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

bool Random::scripted(float a, float b, float& out) {
    if (!script_) return false;
    script_->asked.emplace_back(a, b);
    if (script_->used >= script_->draws.size()) return false;
    out = script_->draws[script_->used++];
    return true;
}

int Random::range(int a, int b) {
    if (float s = 0.0f; script_ && scripted(static_cast<float>(a), static_cast<float>(b), s))
        return static_cast<int>(s);
    if (a == b) return a;
    // The span of two ints always fits in 32 bits unsigned.
    if (a < b) {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + below(span));
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - below(span));
}

float Random::value() { return static_cast<float>(below(valueSteps + 1)) / static_cast<float>(valueSteps); }

float Random::range(float a, float b) {
    if (float s = 0.0f; script_ && scripted(a, b, s)) return s;
    const float t = value();
    // Weighted form: exactly a at t = 0 and exactly b at t = 1, and no overflow of b - a.
    const float r = a * (1.0f - t) + b * t;
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

Random& globalRandom() {
    static Random instance(1);
    return instance;
}

}  // namespace eng
