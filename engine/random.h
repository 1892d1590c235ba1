#pragma once
// The engine's one seeded uniform generator. Integer ranges include the lower bound and exclude the upper one
// (equal bounds give that bound); float ranges include both bounds.
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1].
  float Value();
  // Uniform inside the unit circle.
  glm::vec2 InsideUnitCircle();

 private:
  uint64_t Next();
  uint64_t state_[4];
};

}  // namespace engine
