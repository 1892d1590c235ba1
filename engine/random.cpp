#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: the same sequence on every platform, unlike the standard library's distributions.
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  const int64_t span = int64_t{maxExclusive} - minInclusive;
  const uint64_t width = static_cast<uint64_t>(span < 0 ? -span : span);
  const int64_t offset = static_cast<int64_t>(Next() % width);
  // A reversed range gives a value in (max, min], as the bounds' roles swap.
  return static_cast<int>(span > 0 ? minInclusive + offset : minInclusive - offset);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 include both 0 and 1.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  // This form gives each bound exactly at 0 and 1; the clamp keeps rounding from stepping past one.
  const float t = Value();
  const float v = (1.0f - t) * minInclusive + t * maxInclusive;
  return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

glm::vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.28318530718f);
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
