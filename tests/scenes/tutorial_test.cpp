// The introduction panels: which one each level shows at the tap, the game clock standing still behind it,
// and the first turn 0.5 s of running game time after it closes; level 1's two scoring panels.
#include <glm/geometric.hpp>

#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "scenes/tuning/props_tuning.h"
#include "tests/scenes/game_scene_fixture.h"

namespace scene_test {
namespace {

TEST_F(GameSceneTest, IntroductionPanelsAtTheTapStopTheClock) {
  struct Case {
    int level;
    std::vector<int> panels;
  };
  const std::vector<Case> cases = {{2, {3}}, {3, {2}}, {21, {4}}, {4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Build(c.level);
    TapToStart();
    harness().Step();
    EXPECT_EQ(recorder->tutorials, c.panels);
    if (c.panels.empty()) {
      // No introduction: the first turn comes on the next frame.
      harness().Step();
      EXPECT_EQ(recorder->turns.size(), 1u);
      continue;
    }
    EXPECT_TRUE(Shown("Tutorial" + std::to_string(c.panels.front())));
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    harness().StepSeconds(3.0f);
    EXPECT_TRUE(recorder->turns.empty()) << "no turn while the panel is up";
    CloseTutorial();
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FALSE(Shown("Tutorial" + std::to_string(c.panels.front())));
    harness().StepSeconds(0.45f);
    EXPECT_TRUE(recorder->turns.empty());
    harness().StepSeconds(0.1f);
    EXPECT_EQ(recorder->turns.size(), 1u);
  }
}

// What each introduction introduces is on the desk: the level-3 mark adder at its fixed spot showing the
// seventh variant, and the level-21 trap.
TEST_F(GameSceneTest, IntroducedItemsSitAtTheirFixedSpots) {
  Build(3);
  ASSERT_EQ(controller->MarkAdders.size(), 1u);
  MarkAdderContainer* adder = *controller->MarkAdders.begin();
  EXPECT_NEAR(glm::length(adder->transform().Position() - glm::vec3(-1.0f, 0.0f, -3.0f)), 0.0f, 1e-4f);
  ASSERT_NE(adder->CurrentMarkAdder, nullptr);
  EXPECT_EQ(adder->CurrentMarkAdder->Mark, tuning::props::kMarkAdders[6].mark);

  Build(21);
  EXPECT_TRUE(GameController::IsOnTrap({-2.0f, 0.0f, -1.0f}));
  EXPECT_FALSE(GameController::IsOnTrap({2.0f, 0.0f, 1.0f}));
}

TEST_F(GameSceneTest, LevelOneScoringPanelsHoldTheNextTurn) {
  Build(1);
  TapToStart();
  ThrowAt({0.5f, 0.0f, 0.0f});
  const size_t turnsBefore = recorder->turns.size();
  ASSERT_TRUE(harness().StepUntil([this] { return !recorder->tutorials.empty(); }, 60 * 2));
  EXPECT_EQ(recorder->tutorials, std::vector<int>{0});
  EXPECT_EQ(engine().time().timeScale, 0.0f);
  harness().StepSeconds(3.0f);
  EXPECT_EQ(recorder->turns.size(), turnsBefore) << "the opponent waits for the panel";
  CloseTutorial();
  ASSERT_TRUE(harness().StepUntil([&] { return recorder->turns.size() > turnsBefore; }, 60 * 2));
  EXPECT_EQ(recorder->turns.back(), ai->PlayerRef);
  // The opponent's first dart is the second standing dart: panel 1.
  ASSERT_TRUE(harness().StepUntil([this] { return recorder->tutorials.size() == 2; }, 60 * 6));
  EXPECT_EQ(recorder->tutorials.back(), 1);
}

}  // namespace
}  // namespace scene_test
