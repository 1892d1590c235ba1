// Once a level runs, its frames allocate nothing: here with darts of both sides standing on the desk while
// the player aims (ring pulsing, path redrawn, labels following, desk turning on level 9+).
#include "tests/engine/allocation_counter.h"
#include "tests/scenes/game_scene_fixture.h"

namespace scene_test {
namespace {

TEST_F(GameSceneTest, AimingFramesAllocateNothing) {
  constexpr int kFrames = 60;
  if (!deskdarts::testing::AllocationCounter::Supported()) GTEST_SKIP() << "needs the sanitizer build";
  Build(9, LevelType::Default, [](GameController& g) {
    g.TurnIndex = 0;
    g.EnableMarkAdders = false;
  });
  TapToStart();
  if (ai) ai->TargetPositions = {{-4, 0, 3}, {4, 0, 3}, {0, 0, -5}};
  ThrowAt({1.0f, 0.0f, 0.0f});
  ThrowAt({-3.0f, 0.0f, -2.0f});
  ASSERT_TRUE(harness().StepUntil([this] { return controller->AcceptInput; }, 60 * 10));
  harness().TouchDown({270.0f, 260.0f});
  // Two seconds of aiming first.
  for (int i = 0; i < 120; ++i) harness().TouchMove({270.0f + i * 0.1f, 260.0f + 0.3f * i});
  // Frames driven here rather than through the harness, whose own touch list is rebuilt every frame.
  std::vector<engine::Touch> touches(1);
  touches[0].phase = engine::TouchPhase::Moved;
  // The first window still sees the physics world's contact buffers reach their size; the second is steady.
  size_t allocations = 0;
  for (int window = 0; window < 2; ++window) {
    deskdarts::testing::AllocationCounter counter;
    for (int i = 0; i < kFrames; ++i) {
      touches[0].position = {280.0f - static_cast<float>(i) * 0.2f, 240.0f + static_cast<float>(i) * 0.3f};
      engine().input().SetTouches(touches);
      engine().Tick(deskdarts::testing::Harness::kFrame);
    }
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u)
      << "allocations in " << kFrames << " aiming frames with " << controller->GetStandDarts().size()
      << " darts standing";
}

}  // namespace
}  // namespace scene_test
