// The end of a level: which dialog opens 3 s of game time after the outcome, the interstitial before it, the
// review prompt, and the buttons of the dialogs that move on.
#include <string>
#include <vector>

#include "tests/ui/hud_fixture.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

// Plays the end of a level without playing the level: a test builds the HUD, publishes an outcome,
// steps the clock and reads which dialogs are on screen. The shared fixture's probe counts what
// the dialogs ask for, such as a replay or the next level.
class EndOfLevelTest : public HudTest {
 protected:
  void Outcome(GameStatus status) {
    EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(status));
  }
  // The child `child` of the active object `object`, or null.
  const engine::GameObject* Child(std::string_view object, std::string_view child) {
    engine::GameObject* parent = engine().FindByName(object);
    engine::Transform* found = parent ? parent->transform().Find(std::string(child)) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  // The names of the dialogs on screen.
  std::string ShownDialogs() const {
    // Every shown dialog is listed, joined by spaces, so two open at once give something like
    // "FinishDialog FailDialog" and fail a comparison with a single name.
    std::string names;
    for (const engine::GameObject* dialog : {hud->FinishDialog, hud->FailDialog, hud->MatchFailDialog,
                                             hud->ChallengeFailDialog, hud->ChallengesListDialog})
      if (Shown(dialog)) names += (names.empty() ? "" : " ") + dialog->name;
    return names;
  }
};

TEST_F(EndOfLevelTest, DialogByOutcomeAndLevelTypeAfterThreeSecondsOfGameTime) {
  struct Case {
    // An empty `dialog` means that nothing may open, as for a failed reward level or a status that
    // is no outcome.
    GameStatus status;
    LevelType type;
    const char* dialog;
  };
  const std::vector<Case> cases{
      {GameStatus::Win, LevelType::Default, "FinishDialog"},
      {GameStatus::Win, LevelType::Reward, "FinishDialog"},
      {GameStatus::Win, LevelType::Match, "FinishDialog"},
      {GameStatus::Win, LevelType::Challenge_Stack, "FinishDialog"},
      {GameStatus::Fail, LevelType::Default, "FailDialog"},
      {GameStatus::Fail, LevelType::Match, "MatchFailDialog"},
      {GameStatus::Fail, LevelType::Challenge_Stack, "ChallengeFailDialog"},
      {GameStatus::Fail, LevelType::Challenge_Balloon, "ChallengeFailDialog"},
      {GameStatus::Fail, LevelType::Reward, ""},
      {GameStatus::Playing, LevelType::Default, ""},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.status)) + "/" + std::to_string(static_cast<int>(c.type));
    Build(6, c.type);
    Outcome(c.status);
    // 2.9 s and then 0.2 s more put one check on each side of the 3 s delay, with 0.1 s to spare
    // for rounding to whole frames.
    harness().StepSeconds(2.9f);
    EXPECT_EQ(ShownDialogs(), "") << what;
    harness().StepSeconds(0.2f);
    EXPECT_EQ(ShownDialogs(), c.dialog) << what;
  }
}

TEST_F(EndOfLevelTest, TheDelayStandsStillWhileTheGameIsPaused) {
  Build(6);
  Outcome(GameStatus::Fail);
  // The pause starts before any frame has run, so the whole 3 s are still owed when the scale
  // returns to 1. A delay on real time would have run out during these 5 s.
  engine().time().timeScale = 0.0f;
  harness().StepSeconds(5.0f);
  EXPECT_EQ(ShownDialogs(), "");
  engine().time().timeScale = 1.0f;
  harness().StepSeconds(3.1f);
  EXPECT_EQ(ShownDialogs(), "FailDialog");
}

TEST_F(EndOfLevelTest, WinningLevelThreeOrTwentyAsksForAReview) {
  // Level 4 is the counterexample: its dialog opens like the others, but no review is asked for.
  for (int level : {3, 20, 4}) {
    Build(level);
    // Cleared after Build, so that only what the outcome itself logs is counted, and nothing from
    // the pass before.
    log.clear();
    Outcome(GameStatus::Win);
    harness().StepSeconds(3.1f);
    EXPECT_EQ(ShownDialogs(), "FinishDialog") << level;
    EXPECT_EQ(Logged("GameReviewManager:Android Show"), level != 4) << level;
  }
  // Level 3 again, but lost: the level number alone must not bring up the prompt.
  Build(3);
  log.clear();
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  EXPECT_FALSE(Logged("GameReviewManager:Android Show"));
}

TEST_F(EndOfLevelTest, ADueInterstitialComesFirstAndTheDialogOpensWhenItCloses) {
  ScriptedAds ads;
  ads.interstitialLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Build(3);
  CurrentLevelData::Instance().CurrentLevelIndex = 3;
  Outcome(GameStatus::Win);
  harness().StepSeconds(3.1f);
  // Fatal on failure, because CloseInterstitial calls the stored callback, and calling an empty
  // std::function throws.
  ASSERT_TRUE(ads.InterstitialShowing());
  EXPECT_EQ(ShownDialogs(), "");
  EXPECT_FALSE(Logged("GameReviewManager:Android Show"));
  // Game time stands still for as long as the advert is up; closing it has to bring the scale back
  // to 1.
  EXPECT_EQ(engine().time().timeScale, 0.0f);

  // The callback runs inside this call, so the dialog, the prompt and the time scale are checked
  // without stepping a frame.
  ads.CloseInterstitial();
  EXPECT_EQ(ShownDialogs(), "FinishDialog");
  EXPECT_TRUE(Logged("GameReviewManager:Android Show"));
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(EndOfLevelTest, AnInterstitialClosingAfterTheSceneIsGoneOpensNothing) {
  ScriptedAds ads;
  ads.interstitialLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Build(6);
  CurrentLevelData::Instance().CurrentLevelIndex = 6;
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  ASSERT_TRUE(ads.InterstitialShowing());
  // The load happens in the next frame, hence the step. The advert layer still holds the callback
  // given by the old scene, and calling it then must not reach into objects that are gone.
  engine().scenes().LoadScene("Game");
  harness().Step();
  ads.CloseInterstitial();
  harness().Step();
}

TEST_F(EndOfLevelTest, FinishDialogNextStoresTheLevelsResultsAndMovesOn) {
  struct Case {
    LevelType type;
    // The stored values expected after the tap. A ranked level changes only the rank, 500 to 420;
    // a match takes the status from 2 to 3, and that third win adds a championship, 1 to 2. A
    // challenge sets the level back from 10 to 9, while the others leave it at 10.
    int nextLevel, rank, matchStatus, champions;
  };
  // Stored before: level 10, rank 500, match status 2, 1 championship; the level earned 40 coins and rank 420.
  for (const Case& c : {Case{LevelType::Default, 10, 420, 2, 1}, Case{LevelType::Match, 10, 500, 3, 2},
                        Case{LevelType::Reward, 10, 500, 2, 1}, Case{LevelType::Challenge_Balloon, 9, 500, 2, 1}}) {
    const int type = static_cast<int>(c.type);
    Build(10, c.type, [](engine::Engine&) {
      auto& data = GameDataManager::Instance();
      data.SetIntValue(Key::CurrencyCount, 100);
      data.SetIntValue(Key::Rank, 500);
      data.SetIntValue(Key::PlayerMatchStatus, 2);
      data.SetIntValue(Key::ChampionCount, 1);
    });
    // The level's earnings live in the current level's data until the next button stores them: 100
    // + 40 gives the 140 checked below.
    CurrentLevelData::Instance().RewardCurrencyCount = 40;
    CurrentLevelData::Instance().NewRank = 420;
    Outcome(GameStatus::Win);
    harness().StepSeconds(3.1f);
    EXPECT_EQ(harness().TextOf("CoinTextInRewardCoins"), "40") << type;
    // The lookup finds active objects only, so null means that the button is not offered yet. It
    // appears about 2 s after the dialog, which the 2.1 s below wait out.
    EXPECT_EQ(engine().FindByName(DialogNames::NextButton), nullptr) << type;
    harness().StepSeconds(2.1f);
    harness().TapButton(DialogNames::NextButton);
    // The coins rain into the label; the next level is asked for 1.7 s after the tap.
    harness().StepSeconds(1.8f);

    auto& data = GameDataManager::Instance();
    EXPECT_EQ(probe->nextLevel, 1) << type;
    EXPECT_EQ(data.GetIntValue(Key::CurrencyCount), 140) << type;
    EXPECT_EQ(harness().TextOf("CurrencyLabel"), "140") << type;
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), c.nextLevel) << type;
    EXPECT_EQ(data.GetIntValue(Key::Rank), c.rank) << type;
    EXPECT_EQ(data.GetIntValue(Key::PlayerMatchStatus), c.matchStatus) << type;
    EXPECT_EQ(data.GetIntValue(Key::ChampionCount), c.champions) << type;
    // A challenge is a detour, so the type falls back to Default for the level that follows; the
    // other types are left as they were.
    const bool challenge = c.type == LevelType::Challenge_Balloon;
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, challenge ? LevelType::Default : c.type) << type;
    // Gone once used: the challenge list may open over it.
    EXPECT_EQ(engine().FindByName(DialogNames::NextButton), nullptr) << type;
  }
}

// The three failure dialogs: the advert button is usable at once and pays off only when the advert was
// watched to the end; the free way out shows 2 s after the dialog opens.
TEST_F(EndOfLevelTest, FailureDialogsAdvertWayAtOnceFreeWayAfterTwoSeconds) {
  struct Case {
    LevelType type;
    const char* dialog;
    std::string_view adButton;
    const char* placement;
    std::string_view freeButton;
  };
  const Case cases[] = {
      {LevelType::Default, "FailDialog", DialogNames::SkipLevelButton, "Skip_Level", DialogNames::TryAgainButton},
      {LevelType::Match, "MatchFailDialog", DialogNames::RetryButton, "Retry_Match", DialogNames::GiveUpButton},
      {LevelType::Challenge_Stack, "ChallengeFailDialog", DialogNames::RetryButton, "Retry_Challenge",
       DialogNames::GiveUpButton},
  };
  for (const Case& c : cases) {
    // A new advert layer for each case, so no advert is loaded and the show count is zero at the
    // start.
    ScriptedAds ads;
    GameAdsManager::Instance().SetBackend(&ads);
    GameConfig::InitedSDK = true;
    Build(10, c.type, [](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::PlayerMatchStatus, 1); });
    Outcome(GameStatus::Fail);
    harness().StepSeconds(3.1f);
    // Fatal on failure, since the taps below throw when the dialog's buttons are not there.
    ASSERT_EQ(ShownDialogs(), c.dialog);
    const std::string ad(c.adButton);
    // No advert loaded: the grey background says so, and a tap does nothing.
    EXPECT_TRUE(Shown(Child(ad, DialogNames::InvalidBg))) << c.dialog;
    harness().TapButton(c.adButton);
    EXPECT_EQ(ads.rewardedShows, 0) << c.dialog;
    ads.rewardedLoaded = true;
    // The button picks up the loaded advert on a frame, not at the moment the flag changes.
    harness().Step();
    EXPECT_TRUE(Shown(Child(ad, DialogNames::ValidBg))) << c.dialog;
    EXPECT_FALSE(Shown(Child(ad, DialogNames::InvalidBg))) << c.dialog;
    // Only a few frames have passed since the dialog opened, far fewer than 2 s, so the free way
    // must still be hidden.
    EXPECT_EQ(engine().FindByName(c.freeButton), nullptr) << c.dialog;
    // Closed early: nothing; watched to the end: the level is skipped or replayed.
    harness().TapButton(c.adButton);
    EXPECT_EQ(ads.lastPlacement, c.placement);
    // Finishing also empties the stored callback, so the second tap has to request a new advert
    // before FinishRewarded can be called again.
    ads.FinishRewarded(false);
    EXPECT_EQ(probe->replay + probe->skipLevel, 0) << c.dialog;
    harness().TapButton(c.adButton);
    ads.FinishRewarded(true);
    // The advert on the ordinary fail dialog skips the level; on the match and challenge dialogs
    // it replays it.
    EXPECT_EQ(c.type == LevelType::Default ? probe->skipLevel : probe->replay, 1) << c.dialog;
    harness().StepSeconds(2.1f);
    EXPECT_TRUE(Shown(engine().FindByName(c.freeButton))) << c.dialog;
  }
}

TEST_F(EndOfLevelTest, TheFreeWaysOut) {
  // Try again replays at once (ShowIADBeforeDialog is on by default).
  Build(6);
  Outcome(GameStatus::Fail);
  // 5.2 s cover the 3 s before the dialog and the 2 s before its free button, with 0.2 s to spare.
  harness().StepSeconds(5.2f);
  harness().TapButton(DialogNames::TryAgainButton);
  EXPECT_EQ(probe->replay, 1);

  // Giving up a match abandons the series and moves on.
  Build(10, LevelType::Match, [](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::PlayerMatchStatus, 1); });
  Outcome(GameStatus::Fail);
  harness().StepSeconds(5.2f);
  harness().TapButton(DialogNames::GiveUpButton);
  // Giving up stores -1 in place of the 1 set above, so the series does not carry on from its
  // earlier win.
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::PlayerMatchStatus), -1);
  EXPECT_EQ(probe->nextLevel, 1);
}

TEST_F(EndOfLevelTest, TryAgainPlaysADueInterstitialFirstOnlyWhenTheDialogsOwnIsOff) {
  for (const bool before : {true, false}) {
    ScriptedAds ads;
    ads.interstitialLoaded = true;
    GameAdsManager::Instance().SetBackend(&ads);
    GameConfig::InitedSDK = true;
    // Only one of the two places may show the interstitial. With `before` true the tap replays at
    // once, even though an advert is loaded; with false the advert comes up on the tap and the
    // replay waits until it closes.
    GameConfig::ShowIADBeforeDialog = before;
    Build(6);
    CurrentLevelData::Instance().CurrentLevelIndex = 6;
    // Shown without the interstitial that may come before it.
    hud->FailDialog->SetActive(true);
    // The dialog was opened directly, without an outcome, so only the 2 s of its free button have
    // to pass.
    harness().StepSeconds(2.1f);
    harness().TapButton(DialogNames::TryAgainButton);
    EXPECT_EQ(ads.InterstitialShowing(), !before) << before;
    if (!before) {
      EXPECT_EQ(probe->replay, 0);
      ads.CloseInterstitial();
    }
    EXPECT_EQ(probe->replay, 1) << before;
  }
}

TEST_F(EndOfLevelTest, LeavingAChallengeGoesThroughItsFailDialogBackToTheDueLevel) {
  Build(7, LevelType::Challenge_Stack);
  InitLevel();
  harness().TapButton(HudNames::TapToStartButton);
  harness().TapButton(HudNames::ExitChallengeButton);
  // Leaving opens the dialog at once; the 3 s delay belongs to a published outcome.
  EXPECT_EQ(ShownDialogs(), "ChallengeFailDialog");
  harness().StepSeconds(2.1f);
  harness().TapButton(DialogNames::GiveUpButton);
  EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, LevelType::Default);
  // Giving up the challenge uses up no level: 7 was due before it and still is.
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::NextLevel), 7);
  EXPECT_EQ(engine().FindByName("GameUIController"), nullptr);  // the scene was loaded again
}

TEST_F(EndOfLevelTest, ChallengesListPicksAChallengeOrSkips) {
  struct Case {
    const char* button;
    LevelType type;
  };
  for (const Case& c : {Case{"BalloonChallengeButton", LevelType::Challenge_Balloon},
                        Case{"StackChallengeButton", LevelType::Challenge_Stack},
                        Case{DialogNames::SkipButton.data(), LevelType::Default}}) {
    Build(6);
    // The list opens on its own event, without an outcome or a delay, so it is checked before any
    // frame is stepped.
    EventManager::Instance().Notify(Events::ShowChallengesListDialog);
    EXPECT_EQ(ShownDialogs(), "ChallengesListDialog") << c.button;
    harness().TapButton(c.button);
    // The pick is kept in the current level's data, which outlives the scene, so the reloaded
    // scene can start with the chosen type; skipping leaves Default.
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, c.type) << c.button;
    // The HUD built for this case went with the old scene, so its absence shows that the tap
    // caused a reload.
    EXPECT_EQ(engine().FindByName("GameUIController"), nullptr) << c.button;
  }
}

}  // namespace
}  // namespace hud_test
