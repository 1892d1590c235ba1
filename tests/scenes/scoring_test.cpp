// Scoring in the whole scene, dart by dart: the single dart, the closest dart, a mark adder, stacks on a
// mark adder's dart and on a lone dart, the crown, ring scoring and ties; the shock wave that knocks one
// opposing dart off; darts that fall past the desk or onto a trap.
#include <algorithm>

#include <glm/geometric.hpp>

#include "actors/mark_label.h"
#include "engine/effects/text_mesh.h"
#include "tests/scenes/game_scene_fixture.h"

namespace scene_test {
namespace {

void PlayerFirst(GameController& c) { c.TurnIndex = 0; }

// Level 3: the player opens; the mark adder worth 10 sits at (-1, 0, -3).
TEST_F(GameSceneTest, MarksAfterEachThrow) {
  Build(3, LevelType::Default, PlayerFirst);
  TapToStart();
  const glm::vec3 pad{-1.0f, 0.0f, -3.0f};
  Play({{0.8f, 0.0f, 0.0f}, pad, {0.0f, 0.0f, 2.5f}}, {{0.0f, 0.0f, 2.5f}, pad, {5.0f, 0.0f, -4.0f}});
  using Marks = std::map<int, int>;
  const std::vector<Marks> expected = {
      {{0, 1}},            // a single dart on the desk scores 1
      {{0, 3}, {1, 1}},    // the closest of two scores 3
      {{0, 13}, {1, 1}},   // the mark adder's value replaces the dart's
      {{0, 13}, {1, 21}},  // a dart on the mark adder's dart doubles it
      {{0, 15}, {1, 21}},  // a dart on a lone dart doubles that one
      {{0, 15}, {1, 22}},
      {{0, 15}, {1, 22}},  // the final scoring with every label shown
  };
  EXPECT_EQ(recorder->marks, expected);
  EXPECT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Fail});

  // The crown sits on the best dart, the one stacked on the mark adder's dart; labels show every mark.
  harness().StepSeconds(0.6f);
  int crowns = 0;
  for (Dart* dart : controller->Darts) {
    const bool crowned = dart->CrownRef->ActiveSelf();
    crowns += crowned;
    if (crowned) {
      EXPECT_EQ(dart->DartType, 1);
      ASSERT_NE(dart->DartConnectTo, nullptr);
      EXPECT_NE(dart->DartConnectTo->MarkAdderRef, nullptr);
    }
    MarkLabel* const* label = controller->MarkLabels.Find(dart);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE((*label)->gameObject().ActiveSelf());
    EXPECT_EQ((*label)->TextRef->text, std::to_string(*controller->Marks.Find(dart)));
  }
  EXPECT_EQ(crowns, 1);
}

// Level 2 without the shock wave, player first: ring scoring, and a tie that goes to the side whose scored
// dart came first (the player's first dart is registered before the opponent's).
TEST_F(GameSceneTest, RingScoringAndTies) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> mine, theirs;
    std::map<int, int> marks;
    GameStatus status;
  };
  const std::vector<Case> cases = {
      {"rings", {{0.5f, 0, 0}, {0, 0, -2.9f}, {-3.0f, 0, 0}}, {{5, 0, 4}, {-5, 0, 4}, {5.5f, 0, -3}},
       {{0, 6}, {1, 3}}, GameStatus::Win},
      {"tie", {{4, 0, 0}, {0, 0, -4}, {-4, 0, 0}}, {{2.83f, 0, 2.83f}, {-2.83f, 0, 2.83f}, {-2.83f, 0, -2.83f}},
       {{0, 3}, {1, 3}}, GameStatus::Win},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(2, LevelType::Default, [](GameController& g) {
      g.TurnIndex = 0;
      g.CicleMarksCalWay = true;
      g.EnableShockWave = false;
    });
    TapToStart();
    Play(c.mine, c.theirs);
    EXPECT_EQ(recorder->marks.back(), c.marks);
    EXPECT_EQ(recorder->statuses, std::vector<GameStatus>{c.status});
  }
  // Equal best marks: the crown goes to the first dart in registry order, the player's first.
  harness().StepSeconds(0.6f);
  Dart* first = *controller->Darts.begin();
  EXPECT_EQ(first->DartType, 0);
  EXPECT_TRUE(first->CrownRef->ActiveSelf());
}

// Level 4, opponent first, no mark adders: the player's dart lands 0.6 from two opposing darts; its shock
// wave knocks exactly one of them off.
TEST_F(GameSceneTest, ShockWaveKnocksOneOpposingDartOff) {
  Build(4, LevelType::Default, [](GameController& g) {
    g.TurnIndex = 1;
    g.EnableMarkAdders = false;
  });
  TapToStart();
  Play({{-4.0f, 0.0f, -3.0f}, {2.6f, 0.0f, 0.0f}, {-4.0f, 0.0f, 3.0f}},
       {{2.0f, 0.0f, 0.0f}, {3.2f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.0f}});
  EXPECT_EQ(recorder->blownAway, 1);
  EXPECT_EQ(DartsOf(1).size(), 2u) << "one of the three opposing darts left play";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// Level 21 without mark adders: the player's first dart is aimed at the trap, the second beside the desk;
// both leave play at release, count as thrown and score nothing. The trapped dart's flight ends just above
// the trap, the other's at its aim point; that one comes to rest on the floor.
TEST_F(GameSceneTest, DartsOnATrapOrPastTheDeskFall) {
  Build(21, LevelType::Default, [](GameController& g) {
    g.TurnIndex = 0;
    g.EnableMarkAdders = false;
  });
  TapToStart();
  if (ai) ai->TargetPositions = {{5, 0, -4}, {-5, 0, -4}, {0, 0, -6}};
  ASSERT_TRUE(harness().StepUntil([this] { return Shown(std::string(HudNames::FinishTutorialButton)); }));
  CloseTutorial();
  const glm::vec3 trap{-2.0f, 0.0f, -1.0f}, beside{20.0f, 0.0f, 0.0f};
  const auto newestFalling = [this]() -> Dart* {
    Dart* newest = nullptr;
    for (engine::Component* c : engine().OrderedComponents())
      if (auto* dart = dynamic_cast<Dart*>(c); dart && dart->FallDart && dart->DartType == 0) newest = dart;
    return newest;
  };
  ThrowAt(trap);
  Dart* trapped = newestFalling();
  ASSERT_NE(trapped, nullptr);
  // Checked a frame after the flight's end: by then it has begun to fall.
  EXPECT_LT(glm::length(trapped->transform().Position() - (trap + glm::vec3(0.0f, 0.75f, 0.0f))), 0.25f);
  ThrowAt(beside);
  Dart* missed = newestFalling();
  ASSERT_NE(missed, trapped);
  EXPECT_LT(glm::length(missed->transform().Position() - beside), 0.25f);
  for (Dart* fell : {trapped, missed})
    EXPECT_EQ(std::count(controller->Darts.begin(), controller->Darts.end(), fell), 0) << "left the registry";

  Play({{0.5f, 0.0f, 0.0f}}, {});
  EXPECT_EQ(controller->ThrowCount, 3);
  ASSERT_EQ(DartsOf(0).size(), 1u) << "only the third dart stands";
  EXPECT_EQ(recorder->marks.back(), (std::map<int, int>{{0, 3}, {1, 3}}));
  EXPECT_LT(missed->transform().Position().y, -2.0f) << "on the floor by now";
}

}  // namespace
}  // namespace scene_test
