// What the publisher's analytics receives from real levels: a start at the tap, then a completion or a
// failure, under the level number or the challenge's id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/tuning/arena_tuning.h"
#include "sdk/analytics_log.h"
#include "sdk/publisher_sdk.h"
#include "services/game_ads_manager.h"
#include "tests/scenes/game_scene_fixture.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/temp_folder.h"

namespace scene_test {
namespace {

// Plays whole levels through the scene fixture and compares the analytics lines they leave in a
// temporary folder. SetUp points the publisher SDK at that folder, each test plays to a win or a
// failure, and Reports() reduces the written lines to an event and a level. The folder lasts for
// the whole test while Build() makes a new scene and recorder, so statuses cover one level but
// reports add up over all of them.
class AnalyticsFlowTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    sdk::PublisherSettings settings;
    settings.dataFolder = folder.path();
    sdk::PublisherSdk::Instance().Configure(settings);
    sdk::PublisherSdk::Instance().Initialize();
  }
  // "level_started 7", ... for each line written so far.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const std::string& line : folder.Lines(sdk::AnalyticsLog::kFileName)) {
      // The offsets skip the searched text itself, 9 characters for the event and 8 for the level.
      // A line holding "event":"level_started","level":7 becomes "level_started 7"; the number
      // ends at the next comma or closing brace.
      const size_t event = line.find("\"event\":\"") + 9;
      const size_t level = line.find("\"level\":") + 8;
      reports.push_back(line.substr(event, line.find('"', event) - event) + " " +
                        line.substr(level, line.find_first_of(",}", level) - level));
    }
    return reports;
  }

  deskdarts::testing::TempFolder folder{"analytics-flow"};
  // One dart 0.3 from the origin beats a set whose nearest is 6 away. The tests win by giving this
  // set to the player and lose by swapping the two.
  const std::vector<glm::vec3> nearAndFar = {{0.3f, 0.0f, 0.0f}, {-3.0f, 0.0f, 2.5f}, {3.0f, 0.0f, 2.5f}};
  const std::vector<glm::vec3> far = {{-5.0f, 0.0f, -4.0f}, {5.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -6.0f}};
};

// The level is really played and won, so an empty report can't come from a level that never ended.
// Unlike the other tests, this one doesn't set InitedSDK.
TEST_F(AnalyticsFlowTest, NothingIsReportedBeforeTheSdkIsReady) {
  Build(7);
  TapToStart();
  Play(nearAndFar, far);
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});
  EXPECT_TRUE(Reports().empty());
}

TEST_F(AnalyticsFlowTest, NumberedLevelsReportTheirNumberAndASkipCompletesTheFailedLevel) {
  GameConfig::InitedSDK = true;
  Build(7);
  TapToStart();
  Play(nearAndFar, far);
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});

  deskdarts::testing::ScriptedAds ads;
  ads.rewardedLoaded = true;
  GameAdsManager::Instance().SetBackend(&ads);
  Build(12);
  TapToStart();
  Play(far, nearAndFar);
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Fail});
  // The skip button leads to a rewarded ad, which the script finishes with success. Only then is
  // the stored level expected to move from 12 to 13, with a completion of 12 reported after its
  // failure.
  TapDialogButton("FailDialog", DialogNames::SkipLevelButton);
  ads.FinishRewarded(true);
  harness().Step(2);
  EXPECT_EQ(StoredLevel(), 13);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"level_started 7", "level_completed 7", "level_started 12",
                                                 "level_failed 12", "level_completed 12"}));
}

TEST_F(AnalyticsFlowTest, ChallengesReportTheirIds) {
  GameConfig::InitedSDK = true;
  std::vector<glm::vec3> balloons;
  // One throw is aimed at each balloon's position, with the height flattened to 0.
  for (const auto& b : tuning::arena::kBalloons) balloons.push_back({b.position.x, 0.0f, b.position.z});
  Build(6, LevelType::Challenge_Balloon);
  TapToStart();
  Play(balloons, {});
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Win});
  Build(6, LevelType::Challenge_Stack);
  TapToStart();
  // The first dart lands near the origin and the other four 20 units out, which fails the
  // challenge. The stored level 6 appears in neither pair of reports; the challenge's id takes its
  // place.
  Play({{1, 0, 1}, {20, 0, 0}, {20, 0, 0}, {20, 0, 0}, {20, 0, 0}}, {});
  ASSERT_EQ(recorder->statuses, std::vector<GameStatus>{GameStatus::Fail});
  EXPECT_EQ(Reports(), (std::vector<std::string>{"level_started 10002", "level_completed 10002",
                                                 "level_started 10001", "level_failed 10001"}));
}

}  // namespace
}  // namespace scene_test
