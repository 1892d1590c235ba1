#pragma once
// A particle effect as data: it plays in game time and simulates its particles simply (straight flight
// under a constant acceleration), so a renderer can draw them and tests can see whether it plays. Each
// effect draws from a generator of its own, seeded from `seed` and its object, so effects never disturb
// the game's random sequence and a run repeats exactly.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/random.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};  // units per second
  float age = 0.0f;          // seconds
  float lifetime = 0.0f;     // seconds
  float size = 0.0f;         // units
  bool alive = false;
};

class ParticleEffect : public Component {
 public:
  // Seconds of game time one cycle lasts: a one-shot stops (and clears) after it, a loop starts over.
  float duration = 1.0f;
  bool loop = false;
  // Particles one cycle emits: all at its start (`burst`) or evenly over it.
  int particleCount = 16;
  bool burst = false;
  // Seconds one particle lives.
  float lifetime = 0.5f;
  // Units per second, along the object's up axis within `spreadDegrees` (half-angle of the cone).
  float startSpeed = 1.0f;
  float spreadDegrees = 30.0f;
  // Particles start within this radius of the object, units.
  float shapeRadius = 0.0f;
  // Units, each particle's size at birth.
  float startSize = 0.1f;
  // Units per second squared, world space.
  glm::vec3 acceleration{0.0f};
  glm::vec4 color{1.0f};
  // Uniform scale of the shape, speeds, sizes and acceleration.
  float scale = 1.0f;
  // Starts playing when the component is created (when its object first becomes active).
  bool playOnCreate = false;
  uint64_t seed = 0;

  // From the start of a cycle; playing again restarts.
  void Play();
  // Stops at once and clears the particles.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds of game time since Play.
  float PlayTime() const { return static_cast<float>(playTime_); }
  // Slots of which `alive` ones are drawn; the count of slots is particleCount.
  const std::vector<Particle>& Particles() const { return particles_; }
  int AliveCount() const;

  void OnCreate() override;
  void LateUpdate() override;

 private:
  void Emit(int count);
  void Simulate(float seconds);

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  double playTime_ = 0.0;
  double cycleTime_ = 0.0;
  int emittedInCycle_ = 0;
};

}  // namespace engine
