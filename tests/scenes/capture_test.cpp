// Capture mode: the level scene pinned to the capture settings, the HUD stripped to the playfield.
#include <gtest/gtest.h>

#include "actors/environment.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/ui/canvas.h"
#include "game/game_controller.h"
#include "scenes/game_scene.h"
#include "scenes/ua_helper.h"
#include "tests/support/harness.h"
#include "ui/game_ui_controller.h"

namespace {

using Key = GameDataManager::DataKey;

// Settings shared by the tests, which copy them and change one switch where needed. The values are
// chosen to be recognisable when read back from the scene: environment 2, desk 1, opponent model 3
// and a wave range of 2.5 each turn up again in the expectations.
CaptureSettings Settings() {
  CaptureSettings s;
  s.DartsPerLevel = 4;
  s.CoinsCount = 12345;
  s.TurnIndex = 1;
  s.Environment = 2;
  s.Desk = 1;
  s.CharacterModel = 0;
  s.OpponentModel = 3;
  s.DesignedOpponentDartPositions = {{0.5f, 0.0f, 0.5f}, {-1.0f, 0.0f, 1.0f}};
  s.MatchWidthOrHeight = 1.0f;
  s.ShockWaveRange = 2.5f;
  s.ShowDartMarkAfterEveryThrow = true;
  return s;
}

// Holds one harness for the whole test, so a second Build() loads the scene again in the same
// engine. The component pointers belong to the latest load and are looked up again each time.
class CaptureTest : public ::testing::Test {
 protected:
  // The settings must be in place before the scene loads, since the load is what applies them. The
  // three steps let the scene start before the tests look at it.
  void Build(const CaptureSettings& settings) {
    capture::Set(settings);
    harness.LoadScene(scenes::kGameScene);
    harness.Step(3);
    controller = harness.engine().FindComponent<GameController>();
    hud = harness.engine().FindComponent<GameUIController>();
    helper = harness.engine().FindComponent<UAHelper>();
    ASSERT_NE(helper, nullptr);
  }

  deskdarts::testing::Harness harness;
  GameController* controller = nullptr;
  GameUIController* hud = nullptr;
  UAHelper* helper = nullptr;
};

// The stored level depends on the mode, 5 for a single game and 8 for a match of two. The checks
// after the loop see only the last build, the match.
TEST_F(CaptureTest, TheSceneIsPinnedToTheSettings) {
  for (bool single : {true, false}) {
    SCOPED_TRACE(single ? "single" : "match of two");
    CaptureSettings s = Settings();
    s.SingleMode = single;
    Build(s);
    EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::NextLevel), single ? 5 : 8);
    EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::CurrencyCount), 12345);
  }
  EXPECT_EQ(GameConfig::DartsPerLevel, 4);
  EXPECT_EQ(controller->ForceSelectEnvironment, controller->Environments[2]);
  EXPECT_TRUE(controller->Environments[2]->gameObject().ActiveSelf());
  EXPECT_FALSE(controller->Environments[0]->gameObject().ActiveSelf());
  EXPECT_EQ(controller->ForceSelectDesk, controller->Desks[1]);
  // The expected skin is the four-letter text "null", not an empty string or a null pointer.
  EXPECT_EQ(controller->ForceSkin, "null");
  auto* ai = harness.engine().FindComponent<PlayerAI>();
  // The opponent's model and throws come from the settings: model index 3, and the two designed
  // dart positions in their given order.
  EXPECT_EQ(ai->PlayerRef->PlayerModelRef, ai->PlayerModels[3]);
  EXPECT_EQ(ai->TargetPositions, Settings().DesignedOpponentDartPositions);
  EXPECT_FALSE(ai->PlayerRef->AutoSetDistance);
  EXPECT_EQ(controller->PlayerRef->DartWaveScope, 2.5f);
  EXPECT_EQ(hud->CanvasRef->matchWidthOrHeight, 1.0f);
  EXPECT_TRUE(controller->ShowMaskAfterThrow);
}

TEST_F(CaptureTest, TheHudStaysStrippedWhateverShowsIt) {
  Build(Settings());
  for (engine::GameObject* element : {hud->SettingsButton, hud->CurrencyLabel, hud->DialogsContainer})
    EXPECT_FALSE(element->ActiveSelf()) << element->name;
  // Switching the elements on stands in for game code that shows them during play. One frame later
  // they must be hidden again, so hiding them once at load would not be enough.
  hud->SettingsButton->SetActive(true);
  hud->CurrencyLabel->SetActive(true);
  harness.Step();
  EXPECT_FALSE(hud->SettingsButton->ActiveSelf());
  EXPECT_FALSE(hud->CurrencyLabel->ActiveSelf());
}

// Runs with the setting off, then on, so the second build also shows that nothing sticks from the
// first. The destination's state is checked only with the loop on, when it must be hidden.
TEST_F(CaptureTest, TheRingDisplayFollowsTheMarkLoopSetting) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    CaptureSettings s = Settings();
    s.EnableMarkLoopMode = loop;
    Build(s);
    EXPECT_EQ(controller->CicleMarksCalWay, loop);
    EXPECT_EQ(helper->MarksLoop->ActiveSelf(), loop);
    if (loop) {
      EXPECT_FALSE(controller->Destination->ActiveSelf());
    }
  }
}

}  // namespace
