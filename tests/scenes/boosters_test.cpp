// The boosters in a real level: the super dart flies to the lone dart or mark adder the player taps, the
// take-away knocks off the rival's top dart the player taps, and a dart blown off by a shock wave loses its
// label and its marks at once.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "actors/mark_label.h"
#include "core/booster_table.h"
#include "engine/render/renderables.h"
#include "scenes/boosters_layout.h"
#include "tests/scenes/game_scene_fixture.h"

namespace scene_test {
namespace {

class BoosterSceneTest : public GameSceneTest {
 protected:
  // Level 4, the player first, no mark adder unless asked for.
  void Start(bool markAdders = false) {
    Build(4, LevelType::Default, [markAdders](GameController& g) {
      g.TurnIndex = 0;
      g.EnableMarkAdders = markAdders;
    });
    TapToStart();
  }
  // Where `world` shows on the screen, in pixels (y up), through the main camera as it stands.
  glm::vec2 ScreenOf(glm::vec3 world) {
    auto* camera = engine().FindComponent<engine::Camera>();
    const auto& t = camera->transform();
    const glm::vec3 d = world - t.Position();
    const float w = static_cast<float>(engine().screen().width), h = static_cast<float>(engine().screen().height);
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float z = glm::dot(d, t.Forward());
    const float ndcX = glm::dot(d, t.Right()) / (z * tanHalf * w / h);
    const float ndcY = glm::dot(d, t.Up()) / (z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h};
  }
  void WaitForTurn() {
    ASSERT_TRUE(harness().StepUntil([this] { return controller->AcceptInput; })) << "no turn of the player";
    harness().Step(2);
  }
  // Taps the booster's button, waits for the camera to reach the view from above, and taps `target`.
  void UseOn(std::string_view button, glm::vec3 target) {
    WaitForTurn();
    harness().TapButton(button);
    harness().StepSeconds(1.1f);
    harness().Tap(ScreenOf(target));
  }
  Dart* Newest(int type) {
    const auto darts = DartsOf(type);
    return darts.empty() ? nullptr : darts.back();
  }
  int TotalOf(int type) {
    if (recorder->marks.empty()) return 0;
    const auto& last = recorder->marks.back();
    const auto it = last.find(type);
    return it == last.end() ? 0 : it->second;
  }
};

TEST_F(BoosterSceneTest, SuperDartStacksOnTheTappedLoneDart) {
  Start();
  ai->TargetPositions = {{4.0f, 0.0f, -4.0f}, {3.0f, 0.0f, 4.0f}, {-4.0f, 0.0f, -4.0f}};
  ThrowAt({-3.0f, 0.0f, 2.0f});
  Dart* first = Newest(0);
  ASSERT_NE(first, nullptr);
  UseOn(BoosterNames::SuperDart, first->transform().Position());
  EXPECT_EQ(BoosterTable::UsedCount(BoosterKind::SuperDart), 1);
  ASSERT_TRUE(harness().StepUntil([&] { return controller->ThrowCount == 2; })) << "the super dart never flew";
  Dart* super = Newest(0);
  EXPECT_EQ(super->DartConnectTo, first);
  EXPECT_FALSE(Shown("HintForSuperDart"));
}

TEST_F(BoosterSceneTest, SuperDartIgnoresTapsWithoutAFreeTarget) {
  Start();
  // The rival stacks on the player's first dart; the player's second stands alone (so the booster is offered).
  ThrowAt({-3.0f, 0.0f, 2.0f});
  Dart* first = Newest(0);
  ai->TargetPositions = {first->transform().Position(), {4.0f, 0.0f, -4.0f}, {-4.0f, 0.0f, -4.0f}};
  WaitForTurn();
  ThrowAt({3.0f, 0.0f, 3.0f});
  ASSERT_EQ(DartsOf(1).front()->DartConnectTo, first);
  UseOn(BoosterNames::SuperDart, first->transform().Position());
  harness().StepSeconds(2.0f);
  EXPECT_EQ(controller->ThrowCount, 2) << "a tap on a dart that carries another chose it";
  // The empty desk is no target either; the booster keeps waiting.
  harness().Tap(ScreenOf({-2.0f, 0.0f, -4.0f}));
  harness().StepSeconds(2.0f);
  EXPECT_EQ(controller->ThrowCount, 2);
  EXPECT_TRUE(Shown("HintForSuperDart"));
}

TEST_F(BoosterSceneTest, SuperDartPrefersTheDartInAMarkAdder) {
  Start(true);
  ASSERT_FALSE(controller->MarkAdders.empty());
  const glm::vec3 pad = controller->MarkAdders.front()->transform().Position();
  ai->TargetPositions = {{4.0f, 0.0f, -5.0f}, {-4.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 6.0f}};
  ThrowAt({pad.x, 0.0f, pad.z});
  Dart* inPad = Newest(0);
  ASSERT_NE(inPad->MarkAdderRef, nullptr) << "the first dart missed the pad";
  UseOn(BoosterNames::SuperDart, {pad.x, 0.0f, pad.z});
  ASSERT_TRUE(harness().StepUntil([&] { return controller->ThrowCount == 2; }));
  EXPECT_EQ(Newest(0)->DartConnectTo, inPad);
}

TEST_F(BoosterSceneTest, TakeAwayKnocksOffTheRivalsTopDartNeverThePlayers) {
  Start();
  ThrowAt({-3.0f, 0.0f, 2.0f});
  Dart* mine = Newest(0);
  const glm::vec3 at = mine->transform().Position();
  ai->TargetPositions = {at, {4.0f, 0.0f, -4.0f}, {-4.0f, 0.0f, -4.0f}};
  WaitForTurn();
  ASSERT_EQ(DartsOf(1).size(), 1u);
  Dart* rival = DartsOf(1).front();
  ASSERT_EQ(rival->DartConnectTo, mine) << "the rival did not stack";
  ASSERT_TRUE(controller->MarkLabels.Contains(rival));
  const int rivalBefore = TotalOf(1);
  ASSERT_GT(rivalBefore, 0);
  UseOn(BoosterNames::TakeAway, at);
  harness().Step(2);
  EXPECT_TRUE(DartsOf(1).empty());
  EXPECT_FALSE(controller->MarkLabels.Contains(rival));
  EXPECT_EQ(TotalOf(1), 0);
  EXPECT_FALSE(mine->FallDart);
  EXPECT_FALSE(Shown("HintForTakeAway"));
  // Back to normal aiming half a second later: the player's turn goes on.
  harness().StepSeconds(0.6f);
  ThrowAt({3.0f, 0.0f, 3.0f});
  EXPECT_EQ(controller->ThrowCount, 2);
}

TEST_F(BoosterSceneTest, TakeAwayWaitsWhenOnlyThePlayersDartIsThere) {
  Start();
  ai->TargetPositions = {{4.0f, 0.0f, -4.0f}, {3.0f, 0.0f, 4.0f}, {-4.0f, 0.0f, -4.0f}};
  ThrowAt({-3.0f, 0.0f, 2.0f});
  Dart* mine = Newest(0);
  UseOn(BoosterNames::TakeAway, mine->transform().Position());
  harness().Step(2);
  EXPECT_FALSE(mine->FallDart);
  EXPECT_EQ(DartsOf(1).size(), 1u);
  EXPECT_TRUE(Shown("HintForTakeAway"));
}

TEST_F(BoosterSceneTest, BlownAwayDartLosesItsLabelAndItsMarks) {
  Build(4, LevelType::Default, [](GameController& g) {
    g.TurnIndex = 1;
    g.EnableMarkAdders = false;
  });
  TapToStart();
  ai->TargetPositions = {{2.0f, 0.0f, 0.0f}, {3.2f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.0f}};
  WaitForTurn();
  ThrowAt({-4.0f, 0.0f, -3.0f});
  WaitForTurn();
  const std::vector<Dart*> before = DartsOf(1);
  ASSERT_EQ(before.size(), 2u);
  const int rivalBefore = TotalOf(1);
  // Lands between the two rival darts: its wave knocks one off.
  ThrowAt({2.6f, 0.0f, 0.0f});
  ASSERT_EQ(recorder->blownAway, 1);
  Dart* blown = nullptr;
  for (Dart* d : before)
    if (d->FallDart) blown = d;
  ASSERT_NE(blown, nullptr);
  EXPECT_FALSE(controller->MarkLabels.Contains(blown));
  EXPECT_LT(TotalOf(1), rivalBefore);
}

}  // namespace
}  // namespace scene_test
