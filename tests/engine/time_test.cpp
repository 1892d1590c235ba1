// Frame time: the unscaled step (capped), the scaled step, totals, frame count and fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine_fixture.h"

namespace engine::core_test {
namespace {

using TimeTest = EngineTest;

// Ticks engines with chosen real steps and time scales and checks what reaches the clock. A real
// step is first limited to the range from 0 to 1/3 of a second, giving the unscaled step, and then
// multiplied by the scale to give game time. Fixed steps are counted from game time, so they slow
// down, speed up or stop with it.
TEST_F(TimeTest, StepsAreScaledAndCapped) {
  struct Case {
    float timeScale, realDelta, unscaled, scaled;
  };
  // A real step of 5 at scale 3 is cut to 1/3 and then scaled to 1. A negative scale stops game
  // time at a step of 0 but leaves the unscaled step alone.
  const Case cases[] = {
      {1, kFrame, kFrame, kFrame},     {0.5f, kFrame, kFrame, kFrame / 2},
      {2, kFrame, kFrame, 2 * kFrame}, {0, kFrame, kFrame, 0},
      {1, 1.0f, 1 / 3.0f, 1 / 3.0f},   {3, 5.0f, 1 / 3.0f, 1.0f},
      {1, 0.2f, 0.2f, 0.2f},           {1, -0.1f, 0, 0},
      {-1, kFrame, kFrame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", real " << c.realDelta);
    Time& time = engine.time();
    time.timeScale = c.timeScale;
    // One engine serves all the cases, so totals are compared by how much they grew.
    const double before = time.time, beforeUnscaled = time.unscaledTime;
    const int64_t frames = time.frameCount;
    engine.Tick(c.realDelta);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, c.unscaled);
    EXPECT_FLOAT_EQ(time.deltaTime, c.scaled);
    EXPECT_NEAR(time.time - before, c.scaled, 1e-6);
    EXPECT_NEAR(time.unscaledTime - beforeUnscaled, c.unscaled, 1e-6);
    EXPECT_EQ(time.frameCount, frames + 1);
  }
}

TEST_F(TimeTest, SixtyFramesAreOneSecond) {
  Step(60);
  EXPECT_NEAR(engine.time().time, 1.0, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-5);
  EXPECT_EQ(engine.time().frameCount, 60);
}

TEST(FixedStepTest, StepsFollowScaledTime) {
  struct Case {
    float timeScale, realDelta;
    int frames;
    int64_t steps;
  };
  // Nine frames at quarter speed are worth 2.25 fixed steps, of which 2 are run. Three frames of a
  // full second are capped at 1/3 each, giving 3 x 20 = 60.
  const Case cases[] = {
      {1, kFrame, 60, 60},   {0.5f, kFrame, 60, 30}, {2, kFrame, 60, 120}, {0, kFrame, 60, 0},
      {0.25f, kFrame, 9, 2}, {1, 1 / 30.0f, 10, 20}, {1, 1.0f, 3, 60},     {3, kFrame, 7, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", real " << c.realDelta);
    // A new engine for each case, so the count starts at zero and no part of a step is carried
    // over.
    Engine engine({});
    engine.time().timeScale = c.timeScale;
    int64_t most = 0;
    for (int i = 0; i < c.frames; ++i) {
      const int64_t before = engine.time().fixedStepCount;
      engine.Tick(c.realDelta);
      most = std::max(most, engine.time().fixedStepCount - before);
    }
    EXPECT_EQ(engine.time().fixedStepCount, c.steps);
    // Steps spread evenly: never more in one frame than the frame's share, rounded up.
    EXPECT_LE(most, static_cast<int64_t>(std::ceil(c.timeScale * std::min(c.realDelta, 1 / 3.0f) * 60 - 1e-3)));
  }
}

}  // namespace
}  // namespace engine::core_test
