#include "services/game_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "engine/log.h"
#include "services/game_review_manager.h"

namespace {

class ReportTest : public ::testing::Test {
 protected:
  ReportTest()
      : previousSink_(
            engine::log::SetSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); })) {}
  ~ReportTest() override { engine::log::SetSink(std::move(previousSink_)); }

  GameAnalysis& analysis = GameAnalysis::Instance();
  std::vector<std::string> lines;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(ReportTest, LevelsAreReportedByNumberOnceTheSdkIsReady) {
  analysis.OnLevelStart(7);
  EXPECT_TRUE(lines.empty());
  GameConfig::InitedSDK = true;
  analysis.OnLevelStart(7);
  analysis.OnLevelFinish(7);
  analysis.OnLevelFail(12);
  analysis.OnLevelFinish(12);
  analysis.CustomEvent("anything");
  EXPECT_EQ(lines, (std::vector<std::string>{"GameAnalysis:OnLevelStart 7", "GameAnalysis:OnLevelFinish 7",
                                             "GameAnalysis:OnLevelFail 12", "GameAnalysis:OnLevelFinish 12"}));
}

TEST_F(ReportTest, ChallengesAreReportedUnderTheIdOfTheCurrentLevelsType) {
  GameConfig::InitedSDK = true;
  struct Case {
    LevelType current;
    int id;
  };
  for (const Case& c : {Case{LevelType::Challenge_Stack, 10001}, Case{LevelType::Challenge_Balloon, 10002},
                        Case{LevelType::Match, 0}}) {
    CurrentLevelData::Instance().CurrentLevelType = c.current;
    lines.clear();
    // The argument does not change the id.
    analysis.OnChallengeLevelStart(LevelType::Challenge_Stack);
    analysis.OnChallengeLevelFinish(LevelType::Default);
    analysis.OnChallengeLevelFail(LevelType::Challenge_Balloon);
    const std::string id = std::to_string(c.id);
    EXPECT_EQ(lines, (std::vector<std::string>{"GameAnalysis:OnChallengeLevelStart " + id,
                                               "GameAnalysis:OnChallengeLevelFinish " + id,
                                               "GameAnalysis:OnChallengeLevelFail " + id}));
  }
}

TEST_F(ReportTest, TheReviewRequestIsLogged) {
  GameReviewManager::Instance().Show();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "GameReviewManager:Android Show");
}

}  // namespace
