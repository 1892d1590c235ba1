/*
 * Keeps a pool of particle slots, sized when play begins, and advances it once a frame while
 * playing. The living particles age and move first, then the cycle's due births follow, so a
 * newborn stays at its starting point until the next frame. Births reuse dead slots; when none is
 * free the rest are dropped, yet still count as emitted and are not made up later.
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr float kTau = 6.28318530718f;

}  // namespace

void ParticleEffect::OnCreate() {
  random_.Seed(seed ^ (gameObject().Id() * 0x9e3779b97f4a7c15ull));
  if (playOnCreate) Play();
}

void ParticleEffect::Play() {
  particles_.assign(static_cast<size_t>(std::max(particleCount, 0)), Particle{});
  playing_ = true;
  playTime_ = 0.0;
  cycleTime_ = 0.0;
  emittedInCycle_ = 0;
}

void ParticleEffect::Stop() {
  playing_ = false;
  for (Particle& p : particles_) p.alive = false;
}

int ParticleEffect::AliveCount() const {
  return static_cast<int>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleEffect::LateUpdate() {
  if (!playing_) return;
  const float dt = engine().time().deltaTime;
  Simulate(dt);
  playTime_ += dt;
  cycleTime_ += dt;
  // The lower bound keeps the division finite and lets the loop below end when duration is zero or
  // negative.
  const double cycle = std::max(1e-4f, duration);
  const int count = static_cast<int>(particles_.size());
  while (true) {
    // Evenly over the cycle: by now the cycle owes floor(count x elapsed fraction) particles.
    const double fraction = std::min(1.0, (cycleTime_ + kTimeEpsilon) / cycle);
    const int due = burst ? count : static_cast<int>(std::floor(count * fraction));
    Emit(due - emittedInCycle_);
    emittedInCycle_ = std::max(emittedInCycle_, due);
    if (cycleTime_ + kTimeEpsilon < cycle) break;
    if (!loop) {
      Stop();
      return;
    }
    // Subtracting instead of zeroing keeps the overshoot: 1.02 s into a 1 s cycle leaves 0.02 s,
    // and the next pass emits for it at once.
    cycleTime_ -= cycle;
    emittedInCycle_ = 0;
  }
}

void ParticleEffect::Simulate(float seconds) {
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p.alive = false;
      continue;
    }
    // Velocity changes first, so this step's move already includes the acceleration.
    p.velocity += acceleration * scale * seconds;
    p.position += p.velocity * seconds;
  }
}

void ParticleEffect::Emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.Position(), up = t.Up(), right = t.Right(), forward = t.Forward();
  // 0 degrees gives 1, straight up; 180 gives -1, the whole sphere.
  const float cosSpread = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  for (Particle& p : particles_) {
    if (count <= 0) return;
    if (p.alive) continue;
    --count;
    // A direction uniform over the cone's cap, and a start uniform in the ball.
    const float cosTheta = random_.Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, kTau);
    const glm::vec3 dir = up * cosTheta + (right * std::cos(phi) + forward * std::sin(phi)) * sinTheta;
    glm::vec3 offset{0.0f};
    if (shapeRadius > 0.0f) {
      // Redraws from the enclosing cube until the point lands in the unit ball, about two tries on
      // average.
      glm::vec3 v;
      do v = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
      while (glm::dot(v, v) > 1.0f);
      offset = v * shapeRadius * scale;
    }
    // Speed and size take the scale at birth; a later change reaches living particles only through
    // acceleration.
    p = {origin + offset, dir * startSpeed * scale, 0.0f, std::max(lifetime, 0.0f), startSize * scale, lifetime > 0.0f};
  }
}

}  // namespace engine
