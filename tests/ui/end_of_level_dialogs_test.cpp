// The end of a level: which dialog opens 3 s of game time after the outcome, the interstitial before it, the
// review prompt, and the buttons of the dialogs that move on.
#include <string>
#include <vector>

#include "tests/ui/hud_fixture.h"

namespace hud_test {
namespace {

using Key = GameDataManager::DataKey;

class EndOfLevelTest : public HudTest {
 protected:
  void Outcome(GameStatus status) {
    EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(status));
  }
  // The names of the dialogs on screen.
  std::string ShownDialogs() const {
    std::string names;
    for (const engine::GameObject* dialog : {hud->FinishDialog, hud->FailDialog, hud->MatchFailDialog,
                                             hud->ChallengeFailDialog, hud->ChallengesListDialog})
      if (Shown(dialog)) names += (names.empty() ? "" : " ") + dialog->name;
    return names;
  }
};

TEST_F(EndOfLevelTest, DialogByOutcomeAndLevelTypeAfterThreeSecondsOfGameTime) {
  struct Case {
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
    harness().StepSeconds(2.9f);
    EXPECT_EQ(ShownDialogs(), "") << what;
    harness().StepSeconds(0.2f);
    EXPECT_EQ(ShownDialogs(), c.dialog) << what;
  }
}

TEST_F(EndOfLevelTest, TheDelayStandsStillWhileTheGameIsPaused) {
  Build(6);
  Outcome(GameStatus::Fail);
  engine().time().timeScale = 0.0f;
  harness().StepSeconds(5.0f);
  EXPECT_EQ(ShownDialogs(), "");
  engine().time().timeScale = 1.0f;
  harness().StepSeconds(3.1f);
  EXPECT_EQ(ShownDialogs(), "FailDialog");
}

TEST_F(EndOfLevelTest, WinningLevelThreeOrTwentyAsksForAReview) {
  for (int level : {3, 20, 4}) {
    Build(level);
    log.clear();
    Outcome(GameStatus::Win);
    harness().StepSeconds(3.1f);
    EXPECT_EQ(ShownDialogs(), "FinishDialog") << level;
    EXPECT_EQ(Logged("GameReviewManager:Android Show"), level != 4) << level;
  }
  Build(3);
  log.clear();
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  EXPECT_FALSE(Logged("GameReviewManager:Android Show"));
}

TEST_F(EndOfLevelTest, ADueInterstitialComesFirstAndTheDialogOpensWhenItCloses) {
  HeldInterstitial ads;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Build(3);
  CurrentLevelData::Instance().CurrentLevelIndex = 3;
  Outcome(GameStatus::Win);
  harness().StepSeconds(3.1f);
  ASSERT_TRUE(ads.pending);
  EXPECT_EQ(ShownDialogs(), "");
  EXPECT_FALSE(Logged("GameReviewManager:Android Show"));
  EXPECT_EQ(engine().time().timeScale, 0.0f);

  ads.Close();
  EXPECT_EQ(ShownDialogs(), "FinishDialog");
  EXPECT_TRUE(Logged("GameReviewManager:Android Show"));
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(EndOfLevelTest, AnInterstitialClosingAfterTheSceneIsGoneOpensNothing) {
  HeldInterstitial ads;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Build(6);
  CurrentLevelData::Instance().CurrentLevelIndex = 6;
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  ASSERT_TRUE(ads.pending);
  engine().scenes().LoadScene("Game");
  harness().Step();
  ads.Close();
  harness().Step();
}

TEST_F(EndOfLevelTest, FinishDialogNextStoresTheLevelsResultsAndMovesOn) {
  struct Case {
    LevelType type;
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
    CurrentLevelData::Instance().RewardCurrencyCount = 40;
    CurrentLevelData::Instance().NewRank = 420;
    Outcome(GameStatus::Win);
    harness().StepSeconds(3.1f);
    EXPECT_EQ(harness().TextOf("CoinTextInRewardCoins"), "+40") << type;
    EXPECT_EQ(engine().FindByName(HudNames::NextButton), nullptr) << type;
    harness().StepSeconds(2.1f);
    harness().TapButton(HudNames::NextButton);

    auto& data = GameDataManager::Instance();
    EXPECT_EQ(probe->nextLevel, 1) << type;
    EXPECT_EQ(data.GetIntValue(Key::CurrencyCount), 140) << type;
    EXPECT_EQ(harness().TextOf("CurrencyLabel"), "140") << type;
    EXPECT_EQ(data.GetIntValue(Key::NextLevel), c.nextLevel) << type;
    EXPECT_EQ(data.GetIntValue(Key::Rank), c.rank) << type;
    EXPECT_EQ(data.GetIntValue(Key::PlayerMatchStatus), c.matchStatus) << type;
    EXPECT_EQ(data.GetIntValue(Key::ChampionCount), c.champions) << type;
    const bool challenge = c.type == LevelType::Challenge_Balloon;
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, challenge ? LevelType::Default : c.type) << type;
    // Gone once used: the challenge list may open over it.
    EXPECT_EQ(engine().FindByName(HudNames::NextButton), nullptr) << type;
  }
}

TEST_F(EndOfLevelTest, FailDialogOffersTryAgainAfterTwoSeconds) {
  Build(6);
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  EXPECT_EQ(engine().FindByName(HudNames::TryAgainButton), nullptr);
  harness().StepSeconds(2.1f);
  harness().TapButton(HudNames::TryAgainButton);
  EXPECT_EQ(probe->replay, 1);
}

TEST_F(EndOfLevelTest, MatchFailDialogRetriesAtOnceOrGivesUpTheSeries) {
  Build(10, LevelType::Match, [](engine::Engine&) { GameDataManager::Instance().SetIntValue(Key::PlayerMatchStatus, 1); });
  Outcome(GameStatus::Fail);
  harness().StepSeconds(3.1f);
  EXPECT_EQ(engine().FindByName(HudNames::GiveUpButton), nullptr);
  harness().TapButton(HudNames::RetryButton);
  EXPECT_EQ(probe->replay, 1);
  harness().StepSeconds(2.1f);
  harness().TapButton(HudNames::GiveUpButton);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::PlayerMatchStatus), -1);
  EXPECT_EQ(probe->nextLevel, 1);
}

TEST_F(EndOfLevelTest, LeavingAChallengeGoesThroughItsFailDialogBackToTheDueLevel) {
  Build(7, LevelType::Challenge_Stack);
  InitLevel();
  harness().TapButton(HudNames::TapToStartButton);
  harness().TapButton(HudNames::ExitChallengeButton);
  EXPECT_EQ(ShownDialogs(), "ChallengeFailDialog");
  harness().TapButton(HudNames::RetryButton);
  EXPECT_EQ(probe->replay, 1);
  harness().StepSeconds(2.1f);
  harness().TapButton(HudNames::GiveUpButton);
  EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, LevelType::Default);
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
                        Case{HudNames::SkipButton.data(), LevelType::Default}}) {
    Build(6);
    EventManager::Instance().Notify(Events::ShowChallengesListDialog);
    EXPECT_EQ(ShownDialogs(), "ChallengesListDialog") << c.button;
    harness().TapButton(c.button);
    EXPECT_EQ(CurrentLevelData::Instance().CurrentLevelType, c.type) << c.button;
    EXPECT_EQ(engine().FindByName("GameUIController"), nullptr) << c.button;
  }
}

}  // namespace
}  // namespace hud_test
