// The HUD canvas the layout builds: every reference assigned under its field's name, enough slots and panels
// for every index the game uses, and touches reaching the game wherever the HUD shows nothing to tap.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/ui/hud_fixture.h"

namespace hud_test {
namespace {

class HudLayoutTest : public HudTest {};

TEST_F(HudLayoutTest, EveryReferenceIsAssignedUnderItsFieldsName) {
  Build(2);
  const std::vector<std::pair<const engine::GameObject*, const char*>> objects{
      {hud->TapToStartLayerRef, "TapToStartLayerRef"},
      {hud->EnvironmentsProgress, "EnvironmentsProgress"},
      {hud->SkinsButton, "SkinsButton"},
      {hud->SettingsButton, "SettingsButton"},
      {hud->MatchButton, "MatchButton"},
      {hud->MatchLabel, "MatchLabel"},
      {hud->LevelUps, "LevelUps"},
      {hud->ReplayButton, "ReplayButton"},
      {hud->ExitChallengeButton, "ExitChallengeButton"},
      {hud->HalvaneCrossPromoRef, "HalvaneCrossPromoRef"},
      {hud->RewardCoinLabel, "RewardCoinLabel"},
      {hud->DialogsContainer, "DialogsContainer"},
      {hud->FailDialog, "FailDialog"},
      {hud->FinishDialog, "FinishDialog"},
      {hud->MatchFailDialog, "MatchFailDialog"},
      {hud->ChallengeFailDialog, "ChallengeFailDialog"},
      {hud->ChallengesListDialog, "ChallengesListDialog"},
      {hud->BlueMarks, "BlueMarks"},
      {hud->GreenMarks, "GreenMarks"},
      {hud->FinalMasks, "FinalMasks"},
      {hud->TurnLabel, "TurnLabel"},
      {hud->GuideForArrowControl, "GuideForArrowControl"},
      {hud->GuideForThrowPathControl, "GuideForThrowPathControl"},
      {hud->CurrencyLabel, "CurrencyLabel"},
  };
  for (const auto& [object, name] : objects) {
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name, name);
  }
  const std::vector<std::pair<const engine::ui::Text*, const char*>> texts{
      {hud->LevelTitle, "LevelTitle"},
      {hud->TextInMatchButton, "TextInMatchButton"},
      {hud->TextInChampionCountLabel, "TextInChampionCountLabel"},
      {hud->NumberInRewardCoinLabel, "NumberInRewardCoinLabel"},
      {hud->BlueMarkTextInStatusBar, "BlueMarkTextInStatusBar"},
      {hud->GreenMarkTextInStatusBar, "GreenMarkTextInStatusBar"},
      {hud->BlueMarkTextInFinalMasks, "BlueMarkTextInFinalMasks"},
      {hud->GreenMarkTextInFinalMasks, "GreenMarkTextInFinalMasks"},
  };
  for (const auto& [text, name] : texts) {
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->gameObject().name, name);
  }
  ASSERT_NE(hud->CanvasRef, nullptr);
  EXPECT_EQ(hud->CanvasRef->referenceResolution, glm::vec2(1080.0f, 1920.0f));
  ASSERT_NE(hud->AdaptScreenHelper, nullptr);
  EXPECT_FALSE(hud->TopLayoutElements.empty());
  EXPECT_FALSE(hud->BottomLayoutElements.empty());
  ASSERT_EQ(hud->CurrencyCountTexts.size(), 1u);
  ASSERT_NE(hud->CurrencyCountTexts[0], nullptr);

  // What the level controller points at.
  EXPECT_NE(layout.EnvironmentA, nullptr);
  EXPECT_NE(layout.EnvironmentB, nullptr);
  EXPECT_NE(layout.EnvironmentsProgressPointParent, nullptr);
  EXPECT_NE(layout.ClickFingerRect, nullptr);
  ASSERT_TRUE(layout.EnvironmentsProgressPoint);
  engine::GameObject& point = engine().Instantiate(layout.EnvironmentsProgressPoint);
  ASSERT_NE(point.transform().Find("Highlight"), nullptr);
  EXPECT_FALSE(point.transform().Find("Highlight")->gameObject().ActiveSelf());
}

TEST_F(HudLayoutTest, SlotsAndPanelsCoverEveryIndexTheGameUses) {
  Build(2);
  // Five darts at most (level 1 and challenges) plus the added dart; each slot's first child is its icon.
  for (const auto* counter : {&hud->DartsCounterA, &hud->DartsCounterB}) {
    ASSERT_EQ(counter->size(), 6u);
    for (const engine::GameObject* slot : *counter) {
      ASSERT_GE(slot->transform().ChildCount(), 1);
      EXPECT_NE(slot->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>(), nullptr);
    }
  }
  // Panels 0 and 1 of level 1, then the introductions 2 to 4.
  ASSERT_EQ(hud->Tutorials.size(), 5u);
  for (const engine::GameObject* panel : hud->Tutorials) EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(HudLayoutTest, StartScreenButtonsSitAboveTheTapLayer) {
  Build(2);
  InitLevel();
  auto& ui = engine().ui();
  EXPECT_EQ(ui.Raycast(harness().CentreOf("TapToStartLayerRef")), hud->TapToStartLayerRef);
  harness().TapButton("SkinsButton");
  EXPECT_EQ(probe->tapToStart, 0);
  EXPECT_TRUE(Shown(hud->TapToStartLayerRef));
}

TEST_F(HudLayoutTest, DuringPlayTouchesReachTheGameExceptOnButtonsAndPanels) {
  Build(2);
  InitLevel();
  harness().TapButton(HudNames::TapToStartButton);
  // Everything a player sees during a turn is up: marks, counters, turn label, guide, final marks.
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(human));
  EventManager::Instance().Notify(Events::SetGuideStatus, EventMessage(true));
  EventManager::Instance().Notify(Events::ShowFinalMarks);
  auto& ui = engine().ui();
  const auto& screen = engine().screen();
  // The booster buttons along the bottom edge (shown at the turn) catch their touches; above them the
  // playfield is free.
  for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
    for (float fy : {0.25f, 0.3f, 0.5f, 0.75f, 0.85f}) {
      const glm::vec2 at(fx * screen.width, fy * screen.height);
      const engine::GameObject* hit = ui.Raycast(at);
      EXPECT_EQ(hit, nullptr) << fx << "," << fy << " hits " << (hit ? hit->name : "");
    }
  EXPECT_EQ(ui.Raycast(harness().CentreOf(HudNames::ReplayButton))->name, "ReplayButton");
  EXPECT_EQ(ui.Raycast(harness().CentreOf("BufferButtonForAddDart"))->name, "BufferButtonForAddDart");

  // A tutorial panel or a dialog keeps touches off the game everywhere.
  EventManager::Instance().Notify(Events::ShowTutorial, EventMessage(3));
  EXPECT_TRUE(ui.IsOverUI({0.5f * screen.width, 0.5f * screen.height}));
  EXPECT_TRUE(ui.IsOverUI({0.1f * screen.width, 0.1f * screen.height}));
}

}  // namespace
}  // namespace hud_test
