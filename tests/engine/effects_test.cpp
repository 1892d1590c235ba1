/*
 * Checks particle effects and trails by ticking a real engine at 1/60 s and reading back particles
 * and trail points. Expected values are worked out in whole frames, so a duration of 0.5 s means
 * 30 ticks. The effect tests configure a component first, then call Play (or let it start by
 * itself) and tick; the trail tests move an object before each tick and look at the points left
 * behind. Both kinds set the engine's time scale to zero to show that they run on game time and
 * not on the number of ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/effects/particle_effect.h"
#include "engine/effects/trail_renderer.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Copies the positions in storage order and leaves out dead particles, so two snapshots can be
// compared with plain equality.
std::vector<glm::vec3> AlivePositions(const ParticleEffect& effect) {
  std::vector<glm::vec3> out;
  for (const Particle& p : effect.Particles())
    if (p.alive) out.push_back(p.position);
  return out;
}

// Configures the effect without starting it; the caller can still change fields before Play. The
// duration is 30 frames and a particle lives for 18. The engine owns the object, so the reference
// is good only as long as the engine is.
ParticleEffect& MakeSparks(Engine& engine, bool loop) {
  GameObject& object = engine.CreateObject("Sparks");
  object.transform().SetPosition({1, 2, 3});
  auto& effect = object.AddComponent<ParticleEffect>();
  effect.duration = 0.5f;
  effect.loop = loop;
  effect.particleCount = 12;
  effect.lifetime = 0.3f;
  effect.startSpeed = 2.0f;
  effect.shapeRadius = 0.1f;
  effect.acceleration = {0, -9.8f, 0};
  return effect;
}

// The frames add up to the duration around a pause: 15 before it, then 14 and 1 after it, 30 in
// all. The 120 paused ticks count for nothing.
TEST(ParticleEffect, OneShotStopsAfterItsDurationAndStandsStillWhilePaused) {
  Engine engine({});
  ParticleEffect& effect = MakeSparks(engine, false);
  effect.Play();
  for (int i = 0; i < 15; ++i) engine.Tick(kFrame);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.AliveCount(), 0);

  engine.time().timeScale = 0.0f;
  const std::vector<glm::vec3> frozen = AlivePositions(effect);
  const float playTime = effect.PlayTime();
  for (int i = 0; i < 120; ++i) engine.Tick(kFrame);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_FLOAT_EQ(effect.PlayTime(), playTime);
  // Exact equality is intended: with no game time passing, a particle may neither move, die nor be
  // added.
  EXPECT_EQ(AlivePositions(effect), frozen);

  engine.time().timeScale = 1.0f;
  for (int i = 0; i < 14; ++i) engine.Tick(kFrame);
  EXPECT_TRUE(effect.IsPlaying()) << "29 frames of a 30-frame effect";
  engine.Tick(kFrame);
  EXPECT_FALSE(effect.IsPlaying());
  // The end of the effect also clears its particles; none is left to finish its lifetime.
  EXPECT_EQ(effect.AliveCount(), 0);
}

TEST(ParticleEffect, LoopPlaysUntilStopped) {
  Engine engine({});
  ParticleEffect& effect = MakeSparks(engine, true);
  effect.Play();
  // 100 frames are about 1.67 s, more than three cycles of 0.5 s.
  for (int i = 0; i < 100; ++i) engine.Tick(kFrame);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.AliveCount(), 0) << "emits on through every cycle";
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.AliveCount(), 0);
  // A further frame shows that Stop has ended emission as well as removed the living particles.
  engine.Tick(kFrame);
  EXPECT_EQ(effect.AliveCount(), 0);
}

TEST(ParticleEffect, BurstFliesUpFromItsObjectAtItsScale) {
  Engine engine({});
  ParticleEffect& effect = MakeSparks(engine, false);
  effect.burst = true;
  effect.spreadDegrees = 0.0f;
  effect.acceleration = {0, 0, 0};
  effect.scale = 2.0f;
  effect.Play();
  engine.Tick(kFrame);
  // In burst mode the whole particleCount appears in the first frame instead of being spread over
  // the duration.
  ASSERT_EQ(effect.AliveCount(), 12);
  for (int i = 0; i < 6; ++i) engine.Tick(kFrame);  // 0.1 s of flight
  // No check for alive is needed: 7 frames are about 0.12 s, well within the lifetime of 0.3 s.
  for (const Particle& p : effect.Particles()) {
    EXPECT_FLOAT_EQ(p.size, 0.2f);
    // Scale multiplies the speed as well: 2 times 2 gives 4, straight up because the spread is
    // zero and nothing accelerates it.
    EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(0, 4, 0)), 0.0f, 1e-5f);
    // The path starts at the object's y of 2 and rises 4 * 0.1 = 0.4 in the six frames after the
    // burst. What remains is the random start offset, at most 0.1 * 2 = 0.2.
    const glm::vec3 offset = p.position - glm::vec3(1, 2.4f, 3);
    EXPECT_LE(glm::length(offset), 0.2f + 1e-4f) << "within the scaled start radius of its path";
  }
}

// Positions after a few frames, and the game's next random value.
struct SparkRun {
  std::vector<glm::vec3> positions;
  float nextRandom;
};

// The component exists in both variants and only Play differs, so any difference in the random
// value comes from playing. The engine ends with the function, as only one may exist at a time;
// the results are therefore copied out.
SparkRun RunSparks(bool withEffect) {
  Engine engine({});
  ParticleEffect& effect = MakeSparks(engine, true);
  if (withEffect) effect.Play();
  for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
  // Read after the frames: had the effect drawn from the engine's generator, this value would
  // differ from that of the run without it.
  return {AlivePositions(effect), engine.random().Value()};
}

TEST(ParticleEffect, RepeatsExactlyAndLeavesTheGamesRandomAlone) {
  const SparkRun first = RunSparks(true), second = RunSparks(true), none = RunSparks(false);
  EXPECT_FALSE(first.positions.empty());
  EXPECT_EQ(first.positions, second.positions);
  EXPECT_EQ(first.nextRandom, none.nextRandom);
}

TEST(ParticleEffect, PlayOnCreateStartsWhenAnInactiveEffectIsShown) {
  Engine engine({});
  GameObject& balloon = engine.CreateObject("Balloon");
  GameObject& burst = engine.CreateObject("ExplosionVFX", &balloon.transform());
  // Hidden before the component is added, so the effect has no chance to start until the object is
  // shown.
  burst.SetActive(false);
  auto& effect = burst.AddComponent<ParticleEffect>();
  effect.playOnCreate = true;
  effect.burst = true;
  engine.Tick(kFrame);
  EXPECT_FALSE(effect.IsPlaying());
  burst.SetActive(true);
  // Detached before the balloon is destroyed; as a child it would go with it at the end of the
  // frame.
  burst.transform().SetParent(nullptr);
  engine.Destroy(balloon);
  engine.Tick(kFrame);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.AliveCount(), 0);
}

// Sets up a trail on an object that the engine owns; the two pointers are plain references into
// it. The minimum distance of 0.01 is below the 0.1 moved per frame, so a moving frame adds a
// point.
class TrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &engine.CreateObject("Dart");
    trail = &object->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.01f;
  }
  // One frame of moving 0.1 along x.
  void Move(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Moved before the tick, so that the frame's trail point is the new position.
      object->transform().Translate({0.1f, 0, 0});
      engine.Tick(kFrame);
    }
  }

  Engine engine{{}};
  GameObject* object = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, KeepsRecentPositionsForItsTime) {
  Move(60);
  // Points of the last 0.25 s: ages 0 to 14/60.
  ASSERT_EQ(trail->PointCount(), 15u);
  // After 60 moves the object is at x = 6.0. Fifteen points remain, from 4.6 (index 0, age 14/60)
  // to 6.0 (index 14, age 0); the one that has reached 15/60 = 0.25 s is gone.
  for (size_t i = 0; i < trail->PointCount(); ++i) {
    EXPECT_NEAR(trail->Point(i).position.x, 0.1f * static_cast<float>(46 + i), 1e-4f) << "oldest first";
    EXPECT_NEAR(trail->Age(i), static_cast<float>(14 - i) / 60.0f, 1e-4f);
  }
  EXPECT_NEAR(glm::distance(trail->Point(14).position, object->transform().Position()), 0.0f, 1e-5f);

  // Standing still adds nothing; not emitting adds nothing and the trail ages away.
  engine.Tick(kFrame);
  // The oldest point reaches 0.25 s and drops out, and no new one replaces it.
  EXPECT_EQ(trail->PointCount(), 14u);
  trail->emitting = false;
  Move(8);
  // One point expires per frame: 14 - 8 = 6. The ten frames that follow outlast these six.
  EXPECT_EQ(trail->PointCount(), 6u);
  Move(10);
  EXPECT_EQ(trail->PointCount(), 0u);

  trail->emitting = true;
  Move(5);
  EXPECT_EQ(trail->PointCount(), 5u);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(TrailTest, AgesOnlyInGameTimeAndDropsTheOldestWhenFull) {
  Move(5);
  engine.time().timeScale = 0.0f;
  for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
  EXPECT_EQ(trail->PointCount(), 5u);
  EXPECT_NEAR(trail->Age(0), 4.0f / 60.0f, 1e-4f);

  engine.time().timeScale = 1.0f;
  // Long enough that no point expires during the test, which leaves the capacity as the only
  // limit.
  trail->time = 10.0f;
  trail->SetCapacity(8);
  Move(20);
  ASSERT_EQ(trail->PointCount(), 8u);
  EXPECT_NEAR(trail->Point(7).position.x, object->transform().Position().x, 1e-5f);
  // Eight points have seven gaps of 0.1 between them, so the oldest lies 0.7 behind the newest.
  EXPECT_NEAR(trail->Point(0).position.x - trail->Point(7).position.x, -0.7f, 1e-4f);
}

}  // namespace
}  // namespace engine
