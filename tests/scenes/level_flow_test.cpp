// Whole levels of the "Game" scene, from the tap to the dialog: level 1 against the opponent's fixed targets,
// ordinary levels won and lost, the reward level, a match, both challenges, and the dialog each outcome opens.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "actors/match_manager.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "scenes/tuning/arena_tuning.h"
#include "services/game_ads_manager.h"
#include "tests/scenes/game_scene_fixture.h"
#include "tests/support/scripted_ads.h"

namespace scene_test {
namespace {

bool Near(glm::vec3 a, glm::vec3 b, float within = 0.05f) { return glm::length(a - b) <= within; }

TEST_F(GameSceneTest, LevelOneAgainstTheFixedTargetsEndsInAWin) {
  Build(1);
  EXPECT_EQ(harness().TextOf("LevelTitle"), "LEVEL 1");
  TapToStart();
  // The player opens level 1; five darts each, no shock wave, the opponent throws at its five fixed points.
  Play({{0.5f, 0.0f, 0.0f}, {-2.5f, 0.0f, 3.0f}, {2.5f, 0.0f, 3.0f}, {-3.0f, 0.0f, -3.5f}, {3.0f, 0.0f, -3.5f}}, {});
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});

  const std::vector<glm::vec3> fixed = {{7, 0, 0}, {-7, 0, 0}, {5, 0, 0}, {0, 0, 7}, {0, 0, -7}};
  const std::vector<Dart*> theirs = DartsOf(1);
  ASSERT_EQ(theirs.size(), fixed.size());
  for (size_t i = 0; i < fixed.size(); ++i)
    EXPECT_TRUE(Near(theirs[i]->transform().Position(), fixed[i])) << "opponent dart " << i;
  EXPECT_EQ(DartsOf(0).size(), 5u);
  // The closest dart scores 3, every other standing dart 1.
  EXPECT_EQ(recorder->marks.back(), (std::map<int, int>{{0, 7}, {1, 5}}));
  // Panels 0 and 1 after the first two standing darts.
  EXPECT_EQ(recorder->tutorials, (std::vector<int>{0, 1}));
  EXPECT_EQ(harness().TextOf("BlueMarkTextInFinalMasks"), "7");
  EXPECT_EQ(harness().TextOf("GreenMarkTextInFinalMasks"), "5");

  // The finish dialog's next button moves on to level 2.
  TapDialogButton("FinishDialog", DialogNames::NextButton);
  // The coins rain into the coin label; the next level comes 1.7 s after the tap.
  harness().StepSeconds(1.8f);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(harness().TextOf("LevelTitle"), "LEVEL 2");
}

// Level 2 (the shock-wave introduction at the tap): scripted darts decide the level both ways; each outcome
// opens its dialog 3 s after the result, and the fail dialog's replay keeps the level.
TEST_F(GameSceneTest, OrdinaryLevelWonAndLost) {
  const std::vector<glm::vec3> nearAndFar = {{0.3f, 0.0f, 0.0f}, {-3.0f, 0.0f, 2.5f}, {3.0f, 0.0f, 2.5f}};
  const std::vector<glm::vec3> far = {{-5.0f, 0.0f, -4.0f}, {5.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -6.0f}};
  struct Case {
    const char* what;
    std::vector<glm::vec3> mine, theirs;
    GameStatus status;
    const char* dialog;
    std::map<int, int> marks;
  };
  const std::vector<Case> cases = {
      {"won", nearAndFar, far, GameStatus::Win, "FinishDialog", {{0, 5}, {1, 3}}},
      {"lost", far, nearAndFar, GameStatus::Fail, "FailDialog", {{0, 3}, {1, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(2);
    TapToStart();
    EXPECT_EQ(recorder->tutorials, std::vector<int>{3});
    Play(c.mine, c.theirs);
    ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{c.status});
    EXPECT_EQ(recorder->marks.back(), c.marks);
    harness().StepSeconds(2.9f);
    EXPECT_FALSE(Shown(c.dialog)) << "too early";
    harness().StepSeconds(0.2f);
    EXPECT_TRUE(Shown(c.dialog));
  }
  // The fail dialog's free button replays the same level.
  const int loads = engine().scenes().LoadCount();
  TapDialogButton("FailDialog", DialogNames::TryAgainButton);
  harness().Step(2);
  EXPECT_EQ(engine().scenes().LoadCount(), loads + 1);
  EXPECT_EQ(StoredLevel(), 2);
}

// Level 5 is the reward level: the player alone, three darts, the coins they land on.
TEST_F(GameSceneTest, RewardLevelCollectsTheCoinsTheDartsLandOn) {
  Build(5);
  EXPECT_TRUE(Shown("RewardCoinLabel"));
  EXPECT_EQ(engine().FindByName(scenes::GameSceneNames::kOpponent), nullptr) << "no opponent in a reward level";
  TapToStart();
  // The centre coin (50), the first of the first ring (20) and the first of the second (10).
  const auto firstOf = [](const tuning::arena::CoinRing& ring) {
    const float a = glm::radians(ring.phase);
    return glm::vec3(std::cos(a) * ring.radius, 0.0f, std::sin(a) * ring.radius);
  };
  Play({{0.0f, 0.0f, 0.0f}, firstOf(tuning::arena::kRewardCoins[1]), firstOf(tuning::arena::kRewardCoins[2])}, {});
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});
  EXPECT_EQ(CurrentLevelData::Instance().RewardCurrencyCount, 80);
  EXPECT_EQ(harness().TextOf("NumberInRewardCoinLabel"), "80");
  ASSERT_TRUE(harness().StepUntil([this] { return Shown("FinishDialog"); }, 60 * 4));
  harness().Step();
  EXPECT_EQ(harness().TextOf("CoinTextInRewardCoins"), "80");
  TapDialogButton("FinishDialog", DialogNames::NextButton);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::CurrencyCount), 80);
  harness().StepSeconds(1.8f);
  harness().Step(2);
  EXPECT_EQ(StoredLevel(), 6);
}

// Level 10 is a match against the stored opponent of the series: won, it moves the series on; lost, the
// match fail dialog offers a retry for a watched rewarded advert.
TEST_F(GameSceneTest, MatchLevelAgainstTheStoredOpponent) {
  const std::vector<glm::vec3> nearAndFar = {{0.3f, 0.0f, 0.0f}, {-3.0f, 0.0f, 2.5f}, {3.0f, 0.0f, 2.5f}};
  const std::vector<glm::vec3> far = {{-5.0f, 0.0f, -4.0f}, {5.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -6.0f}};
  Build(10);
  EXPECT_TRUE(Shown("MatchLabel"));
  const auto opponent = MatchManager::Instance().GetOpponentInfo();
  ASSERT_TRUE(opponent.has_value());
  EXPECT_EQ(ai->NameInNameLabel->text, opponent->Name);
  // The name is on screen in a match: only the level badge and the flag are hidden.
  EXPECT_TRUE(ai->NameInNameLabel->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(ai->FlagInNameLabel->gameObject().ActiveInHierarchy());
  EXPECT_EQ(ai->PlayerRef->PlayerModelRef, ai->PlayerModels[static_cast<size_t>(opponent->ModelIndex)]);
  TapToStart();
  Play(nearAndFar, far);
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});
  TapDialogButton("FinishDialog", DialogNames::NextButton);
  // The coins rain into the coin label; the next level comes 1.7 s after the tap.
  harness().StepSeconds(1.8f);
  EXPECT_EQ(StoredLevel(), 11);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::NextMatchDay), 20);
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(Key::PlayerMatchStatus), 1);

  GameDataManager::Instance().SetIntValue(Key::NextLevel, 10);
  deskdarts::testing::ScriptedAds ads;
  ads.rewardedLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  GameConfig::InitedSDK = true;
  Build(10);
  TapToStart();
  Play(far, nearAndFar);
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Fail});
  TapDialogButton("MatchFailDialog", DialogNames::RetryButton);
  ads.FinishRewarded(true);
  harness().Step(2);
  EXPECT_EQ(StoredLevel(), 10);
  EXPECT_TRUE(Shown("MatchLabel"));
}

// Both challenges, five darts each: all five successes win, four fail; each outcome opens its dialog.
TEST_F(GameSceneTest, ChallengesWonAndFailed) {
  const glm::vec3 offDesk{20.0f, 0.0f, 0.0f};
  std::vector<glm::vec3> balloons;
  for (const auto& b : tuning::arena::kBalloons) balloons.push_back({b.position.x, 0.0f, b.position.z});
  const std::vector<glm::vec3> onDesk = {{1, 0, 1}, {-2, 0, 2}, {3, 0, -1}, {0, 0, -3}, {2, 0, 3}};
  struct Case {
    const char* what;
    LevelType type;
    std::vector<glm::vec3> throws;
    GameStatus status;
    const char* dialog;
  };
  std::vector<glm::vec3> fourBalloons = balloons;
  fourBalloons.back() = {0.0f, 0.0f, 5.5f};
  std::vector<glm::vec3> fourOnDesk = onDesk;
  fourOnDesk[2] = offDesk;
  const std::vector<Case> cases = {
      {"stack won", LevelType::Challenge_Stack, onDesk, GameStatus::Win, "FinishDialog"},
      {"stack failed", LevelType::Challenge_Stack, fourOnDesk, GameStatus::Fail, "ChallengeFailDialog"},
      {"balloons won", LevelType::Challenge_Balloon, balloons, GameStatus::Win, "FinishDialog"},
      {"balloons failed", LevelType::Challenge_Balloon, fourBalloons, GameStatus::Fail, "ChallengeFailDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(6, c.type);
    EXPECT_EQ(harness().TextOf("LevelTitle"), "CHALLENGE");
    TapToStart();
    Play(c.throws, {});
    ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{c.status});
    EXPECT_EQ(controller->ThrowCount, 5);
    EXPECT_EQ(harness().TextOf("BlueMarkTextInStatusBar"), c.status == GameStatus::Win ? "5" : "4");
    ASSERT_TRUE(harness().StepUntil([this, &c] { return Shown(c.dialog); }, 60 * 4));
  }
  // A stack challenge piles every dart at the centre.
  Build(6, LevelType::Challenge_Stack);
  TapToStart();
  Play(onDesk, {});
  const std::vector<Dart*> pile = DartsOf(0);
  ASSERT_EQ(pile.size(), 5u);
  for (size_t i = 0; i < pile.size(); ++i) {
    EXPECT_NEAR(pile[i]->transform().Position().x, 0.0f, 0.05f);
    EXPECT_NEAR(pile[i]->transform().Position().y, 1.2f * static_cast<float>(i), 0.05f);
  }
}

}  // namespace
}  // namespace scene_test
