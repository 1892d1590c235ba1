// The HUD's reactions to the level's events: titles, start screen, marks, dart counters, turn label,
// tutorials, coins and challenge counters, and the safe-area adaptation.
#include <map>
#include <string>
#include <vector>

#include "actors/dart.h"
#include "actors/scenery.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/hud_fixture.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

// Each test builds a fresh HUD with Build, which fixes the stored level and the level type before
// the scene starts, then drives it by publishing events or tapping buttons through the harness.
// InitLevel plays the level's announcement that it is ready, and the start screen, dart counter
// and coin checks depend on it. Results are read back from the scene as active objects, label
// texts and icon rows, or from the probe's event counts. A second Build replaces the engine and
// the fixture's pointers, so nothing held from the earlier scene may be used after it.
class HudControllerTest : public HudTest {};

// The match button names the coming match: the stored day, or this level when it is the match (a series
// begun on it stores the round after).
TEST_F(HudControllerTest, TitleReadsChallengeOrTheStoredLevel) {
  struct Case {
    int level;
    LevelType type;
    const char* title;
    const char* matchButton;
  };
  for (const Case& c : {Case{12, LevelType::Default, "LEVEL 12", "LEVEL 20"},
                        Case{1, LevelType::Default, "LEVEL 1", "LEVEL 20"},
                        Case{10, LevelType::Match, "LEVEL 10", "LEVEL 10"},
                        Case{7, LevelType::Challenge_Stack, "CHALLENGE", "LEVEL 20"},
                        Case{7, LevelType::Challenge_Balloon, "CHALLENGE", "LEVEL 20"}}) {
    // The callback runs on the new engine before the HUD exists, so both stored values are there
    // when the controller starts. The labels are checked without InitLevel, so starting the scene
    // must be enough to fill them.
    Build(c.level, c.type, [](engine::Engine&) {
      GameDataManager::Instance().SetIntValue(Key::NextMatchDay, 20);
      GameDataManager::Instance().SetIntValue(Key::ChampionCount, 2);
    });
    EXPECT_EQ(harness().TextOf("LevelTitle"), c.title) << c.level;
    EXPECT_EQ(Text(hud->TextInMatchButton), c.matchButton) << c.level;
    EXPECT_EQ(Text(hud->TextInChampionCountLabel), ": 2");
  }
}

TEST_F(HudControllerTest, GuideFollowsTheControlWay) {
  // The control way is set before each Build because the guide has already been chosen when Build
  // returns.
  GameConfig::ControlWay = 0;
  Build(2);
  EXPECT_EQ(hud->Guide, hud->GuideForArrowControl);
  // The bool in the message shows or hides the chosen guide, and the guide for the other control
  // way must stay hidden.
  EventManager::Instance().Notify(Events::SetGuideStatus, EventMessage(true));
  EXPECT_TRUE(Shown(hud->GuideForArrowControl));
  EXPECT_FALSE(Shown(hud->GuideForThrowPathControl));
  EventManager::Instance().Notify(Events::SetGuideStatus, EventMessage(false));
  EXPECT_FALSE(Shown(hud->GuideForArrowControl));

  GameConfig::ControlWay = 1;
  Build(2);
  EXPECT_EQ(hud->Guide, hud->GuideForThrowPathControl);
}

TEST_F(HudControllerTest, FirstLevelStartScreenHidesProgressionAndPromo) {
  // With the SDK ready, a hidden promo can only come from this being level 1. The same setting
  // shows the promo at level 2.
  GameConfig::InitedSDK = true;
  Build(1);
  InitLevel();
  EXPECT_FALSE(Shown(hud->MatchButton));
  EXPECT_FALSE(Shown(hud->SkinsButton));
  EXPECT_FALSE(Shown(hud->LevelUps));
  EXPECT_FALSE(Shown(hud->EnvironmentsProgress));
  EXPECT_FALSE(Shown(hud->HalvaneCrossPromoRef));
  EXPECT_TRUE(Shown(hud->TapToStartLayerRef));
  EXPECT_TRUE(Shown(hud->SettingsButton));
}

TEST_F(HudControllerTest, LaterStartScreenShowsPromoOnlyWithTheSdkUntilTheTap) {
  for (bool sdk : {true, false}) {
    GameConfig::InitedSDK = sdk;
    Build(2);
    InitLevel();
    EXPECT_TRUE(Shown(hud->MatchButton));
    EXPECT_TRUE(Shown(hud->SkinsButton));
    EXPECT_TRUE(Shown(hud->LevelUps));
    EXPECT_TRUE(Shown(hud->EnvironmentsProgress));
    // The loop value is also the expected result: the promo shows with the SDK and stays hidden
    // without it, while the rest of the start screen is the same in both rounds.
    EXPECT_EQ(Shown(hud->HalvaneCrossPromoRef), sdk);
    harness().TapButton(HudNames::TapToStartButton);
    EXPECT_FALSE(Shown(hud->HalvaneCrossPromoRef));
  }
}

TEST_F(HudControllerTest, MatchButtonStaysHiddenWithoutMatches) {
  // The level 2 start screen normally shows this button, so the switch is what hides it here.
  GameConfig::EnableMatch = false;
  Build(2);
  InitLevel();
  EXPECT_FALSE(Shown(hud->MatchButton));
}

TEST_F(HudControllerTest, TapToStartSwapsTheStartScreenForTheLevelByType) {
  struct Case {
    LevelType type;
    // Whether the replay button, the exit button and the green marks are expected after the tap.
    bool replay, exit, green;
  };
  // Replay belongs to default levels alone and exit to the two challenges. Green marks appear in
  // default and match levels, so a reward level gets none of the three.
  for (const Case& c : {Case{LevelType::Default, true, false, true}, Case{LevelType::Match, false, false, true},
                        Case{LevelType::Reward, false, false, false},
                        Case{LevelType::Challenge_Stack, false, true, false},
                        Case{LevelType::Challenge_Balloon, false, true, false}}) {
    // A scoped enum can't be streamed into a failure message, so its number is used to tell the
    // cases apart.
    const int type = static_cast<int>(c.type);
    Build(6, c.type);
    InitLevel();
    EXPECT_EQ(Shown(hud->MatchLabel), c.type == LevelType::Match) << type;
    // The marks must be hidden before the tap, otherwise finding them shown later would not prove
    // that the tap did it.
    EXPECT_FALSE(Shown(hud->BlueMarks)) << type;

    harness().TapButton(HudNames::TapToStartButton);
    // Build makes a new probe for every case, so exactly one event is expected each time, and a
    // double publish would fail.
    EXPECT_EQ(probe->tapToStart, 1) << type;
    for (engine::GameObject* gone : {hud->TapToStartLayerRef, hud->EnvironmentsProgress, hud->SkinsButton,
                                     hud->MatchButton, hud->MatchLabel, hud->SettingsButton, hud->LevelUps})
      EXPECT_FALSE(Shown(gone)) << type << " " << gone->name;
    EXPECT_TRUE(Shown(hud->BlueMarks)) << type;
    EXPECT_EQ(Shown(hud->GreenMarks), c.green) << type;
    EXPECT_EQ(Shown(hud->ReplayButton), c.replay) << type;
    EXPECT_EQ(Shown(hud->ExitChallengeButton), c.exit) << type;
  }
}

TEST_F(HudControllerTest, RewardLevelShowsCoinsInsteadOfMarks) {
  Build(5, LevelType::Reward);
  // This has to follow Build, which resets the level record. The sum checked below starts from
  // this zero.
  CurrentLevelData::Instance().RewardCurrencyCount = 0;
  InitLevel();
  EXPECT_TRUE(Shown(hud->RewardCoinLabel));
  // ActiveSelf reads the label's own switch. Shown would also be false if just a parent were
  // hidden, and so would prove less.
  EXPECT_FALSE(hud->BlueMarkTextInStatusBar->gameObject().ActiveSelf());
  EXPECT_EQ(Text(hud->NumberInRewardCoinLabel), "0");

  engine::GameObject& coins = engine().CreateObject("Coins");
  // The parent is switched off before the component is added, so the coin never starts and serves
  // only as an event payload.
  coins.SetActive(false);
  Coin& coin = coins.AddComponent<Coin>();
  coin.Count = 7;
  EventManager::Instance().Notify(Events::OnGetRewardCoin, EventMessage(&coin));
  // The same coin is sent twice on purpose: each event adds its count, so 7 + 7 gives 14 in the
  // level record and on the label.
  EventManager::Instance().Notify(Events::OnGetRewardCoin, EventMessage(&coin));
  EXPECT_EQ(CurrentLevelData::Instance().RewardCurrencyCount, 14);
  EXPECT_EQ(Text(hud->NumberInRewardCoinLabel), "14");
}

TEST_F(HudControllerTest, ChallengeCounterCountsBalloonsAndStacks) {
  Build(4, LevelType::Challenge_Balloon);
  // A marker text, so that reading "0" afterwards proves that the level's start wrote the label.
  hud->BlueMarkTextInStatusBar->text = "x";
  InitLevel();
  EXPECT_EQ(Text(hud->BlueMarkTextInStatusBar), "0");
  EventManager::Instance().Notify(Events::OnBalloonBomb);
  // Both events feed one counter whatever the challenge type: the balloon takes it from 0 to 1 and
  // this one to 2, even in a balloon level.
  EventManager::Instance().Notify(Events::AddChallengeDartsCounter);
  EXPECT_EQ(hud->ChallengeDartsCounter, 2);
  EXPECT_EQ(Text(hud->BlueMarkTextInStatusBar), "2");
}

TEST_F(HudControllerTest, UpdateMarksWritesBothSidesAndZeroForAMissingSide) {
  struct Case {
    // Key 0 holds the blue marks and key 1 the green ones.
    std::map<int, int> marks;
    const char* blue;
    const char* green;
  };
  // The HUD is built once for all cases, so old texts carry over. After "12" and "7", a map with
  // only key 0 must bring green down to "0" instead of leaving the 7, and the empty map must clear
  // the 9.
  Build(2);
  for (const Case& c : {Case{{{0, 12}, {1, 7}}, "12", "7"}, Case{{{0, 5}}, "5", "0"}, Case{{{1, 9}}, "0", "9"},
                        Case{{}, "0", "0"}}) {
    EventManager::Instance().Notify(Events::UpdateMarks, EventMessage(c.marks));
    EXPECT_EQ(Text(hud->BlueMarkTextInStatusBar), c.blue);
    EXPECT_EQ(Text(hud->BlueMarkTextInFinalMasks), c.blue);
    EXPECT_EQ(Text(hud->GreenMarkTextInStatusBar), c.green);
    EXPECT_EQ(Text(hud->GreenMarkTextInFinalMasks), c.green);
  }
  // The updates above already filled the final labels, but the panel itself waits for its own
  // event.
  EXPECT_FALSE(Shown(hud->FinalMasks));
  EventManager::Instance().Notify(Events::ShowFinalMarks);
  EXPECT_TRUE(Shown(hud->FinalMasks));
}

TEST_F(HudControllerTest, DartCountersShowTheLevelsDartsWithOneSpareSlot) {
  Build(1);
  InitLevel();
  // Level 1 gives five darts to each side, and the sixth slot stays hidden.
  EXPECT_EQ(Icons(hud->DartsCounterA), "||||| ");
  EXPECT_EQ(Icons(hud->DartsCounterB), "||||| ");

  Build(2);
  InitLevel();
  // Level 2 gives three darts, so three of the six slots stay hidden.
  EXPECT_EQ(Icons(hud->DartsCounterA), "|||   ");
}

TEST_F(HudControllerTest, EachFinishedThrowUsesUpTheThrowersHighestIcon) {
  Build(2);
  InitLevel();
  // The thrower in the message picks the counter: the human uses A and the opponent B. With three
  // icons shown, the one at index 2 is used up first.
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(human));
  EXPECT_EQ(Icons(hud->DartsCounterA), "||.   ");
  EXPECT_EQ(Icons(hud->DartsCounterB), "|||   ");
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(opponent));
  EXPECT_EQ(Icons(hud->DartsCounterB), "||.   ");

  // The added dart: the spare slot is shown and the count covers it; the highest shown icon goes first,
  // used-up slots are passed over.
  hud->SurplusDartCount = 1;
  // Index 3 is the first hidden slot after three darts. The row becomes "||.|  ", and the next
  // throw takes that new icon, not the one at index 1.
  hud->DartsCounterA[3]->SetActive(true);
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(human));
  EXPECT_EQ(Icons(hud->DartsCounterA), "||..  ");
  // Only two icons are left for these four throws. The last two find nothing to use up and must
  // leave the row as it is.
  for (int i = 0; i < 4; ++i) EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(human));
  EXPECT_EQ(Icons(hud->DartsCounterA), "....  ");
  EXPECT_EQ(Icons(hud->DartsCounterB), "||.   ");
}

TEST_F(HudControllerTest, DartsInPlayFollowRegisterAndUnregister) {
  Build(2);
  engine::GameObject& darts = engine().CreateObject("Darts");
  darts.SetActive(false);
  Dart& a = engine().CreateObject("A", &darts.transform()).AddComponent<Dart>();
  Dart& b = engine().CreateObject("B", &darts.transform()).AddComponent<Dart>();
  EventManager::Instance().Notify(Events::RegisterDart, EventMessage(&a));
  EventManager::Instance().Notify(Events::RegisterDart, EventMessage(&b));
  // Registering a dart twice keeps one entry, and the repeated unregister below must not disturb
  // the other dart.
  EventManager::Instance().Notify(Events::RegisterDart, EventMessage(&a));
  EXPECT_EQ(hud->Darts.Count(), 2u);
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(&a));
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(&a));
  EXPECT_EQ(hud->Darts.Count(), 1u);
  EXPECT_TRUE(hud->Darts.Contains(&b));
  EXPECT_FALSE(hud->Darts.Contains(&a));

  // The optional separates "not announced yet" from "announced with no entries": an empty set in
  // the message still gives it a value.
  EXPECT_FALSE(hud->MarkAdders.has_value());
  EventManager::Instance().Notify(Events::OnInitMarkAddersFinish, EventMessage(MarkAdderSet{}));
  ASSERT_TRUE(hud->MarkAdders.has_value());
  EXPECT_TRUE(hud->MarkAdders->empty());
}

TEST_F(HudControllerTest, TutorialStopsTheGameBehindItUntilClosed) {
  Build(3);
  InitLevel();
  // The marks appear only after this tap, so without it their hiding and return could not be seen.
  harness().TapButton(HudNames::TapToStartButton);
  for (int panel = 0; panel < 5; ++panel) {
    EventManager::Instance().Notify(Events::ShowTutorial, EventMessage(panel));
    engine().time().timeScale = 0.0f;  // as the level controller does right after publishing
    EXPECT_TRUE(Shown(hud->Tutorials[panel])) << panel;
    EXPECT_FALSE(Shown(hud->BlueMarks)) << panel;
    EXPECT_FALSE(Shown(hud->GreenMarks)) << panel;
    // With game time stopped, thirty steps must not close the panel. Only the button does.
    harness().Step(30);
    EXPECT_TRUE(Shown(hud->Tutorials[panel])) << panel;

    // Closing has to work while the time scale is 0. It brings the marks back and restores the
    // scale to 1, which the next round stops again.
    harness().TapButton(HudNames::FinishTutorialButton);
    EXPECT_FALSE(Shown(hud->Tutorials[panel])) << panel;
    EXPECT_TRUE(Shown(hud->BlueMarks)) << panel;
    EXPECT_TRUE(Shown(hud->GreenMarks)) << panel;
    EXPECT_EQ(engine().time().timeScale, 1.0f) << panel;
  }
}

TEST_F(HudControllerTest, TurnLabelPopsUpAtThePlayersTurnOnly) {
  Build(2);
  // The opponent goes first, while the label is still hidden, to show that the turn event alone
  // doesn't raise it.
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(opponent));
  EXPECT_FALSE(Shown(hud->TurnLabel));

  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(human));
  EXPECT_TRUE(Shown(hud->TurnLabel));
  // No step has run since the event, so the label must start from zero size.
  EXPECT_EQ(hud->TurnLabel->transform().LocalScale().x, 0.0f);
  harness().StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(hud->TurnLabel->transform().LocalScale().x, 1.0f);
  // By 1.7 seconds after the event the label has grown and shrunk again. It is hidden by its zero
  // scale alone, as the object stays active.
  harness().StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(hud->TurnLabel->transform().LocalScale().x, 0.0f);
  EXPECT_TRUE(Shown(hud->TurnLabel));

  // In a reward level even the human's own turn raises no label.
  Build(5, LevelType::Reward);
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(human));
  EXPECT_FALSE(Shown(hud->TurnLabel));
}

TEST_F(HudControllerTest, CoinLabelsShowTheStoredOrTheGivenBalance) {
  Build(2, LevelType::Default, [](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::CurrencyCount, 50); });
  InitLevel();
  EXPECT_EQ(harness().TextOf("CurrencyLabel"), "50");
  // The number in the message goes to every currency label, whatever balance was stored before.
  EventManager::Instance().Notify(Events::SetCurrencyCount, EventMessage(1234));
  for (const auto* label : hud->CurrencyCountTexts) EXPECT_EQ(Text(label), "1234");
  GameDataManager::Instance().SetIntValue(Key::CurrencyCount, 60);
  // This event carries no number, so the labels must read the stored balance again, and 60
  // replaces 1234.
  EventManager::Instance().Notify(Events::UpdateCurrencyCount);
  EXPECT_EQ(harness().TextOf("CurrencyLabel"), "60");
}

TEST_F(HudControllerTest, SafeAreaMovesTopAndBottomElementsByTheUnsafeStrips) {
  auto y = [](engine::GameObject& o) { return o.GetComponent<engine::ui::RectTransform>()->anchoredPosition.y; };
  Build(2);
  // The heights are copied as plain numbers because the next Build destroys the objects they come
  // from.
  const float title = y(hud->LevelTitle->gameObject());
  const float tap = y(harness().Object("TapToStartText"));
  // 540 x 960 is half the reference: one pixel is two canvas units. 60 px cut at the top, 30 px at the bottom.
  Build(2, LevelType::Default, [](engine::Engine& e) { e.screen().safeArea = {{0.0f, 30.0f}, {540.0f, 900.0f}}; });
  // The two ends move in opposite directions, both inwards: the title goes down and the start text
  // goes up.
  EXPECT_FLOAT_EQ(y(hud->LevelTitle->gameObject()), title - 120.0f);
  EXPECT_FLOAT_EQ(y(harness().Object("TapToStartText")), tap + 60.0f);
}

TEST_F(HudControllerTest, InLevelButtonsPublishTheirEvents) {
  Build(2);
  InitLevel();
  // The replay button is shown only once the level has been started, so this tap must come first.
  harness().TapButton(HudNames::TapToStartButton);
  harness().TapButton(HudNames::ReplayButton);
  EXPECT_EQ(probe->replay, 1);
  hud->Next();
  EXPECT_EQ(probe->nextLevel, 1);
  hud->OnClickCheatButton();
  EXPECT_EQ(probe->win, 1);
  // The cheat also sets a mark, which is checked as a range from 5 to 11, both included, and not
  // as one value.
  EXPECT_GE(CurrentLevelData::Instance().CurrentMark, 5);
  EXPECT_LE(CurrentLevelData::Instance().CurrentMark, 11);
}

}  // namespace
}  // namespace hud_test
