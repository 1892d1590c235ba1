/*
 * Pairs four current level types with three arguments and expects the argument to change nothing.
 */
#include "services/game_analysis.h"

#include <gtest/gtest.h>

#include "core/current_level_data.h"

namespace {

TEST(GameAnalysisTest, AChallengesIdComesFromTheCurrentLevelsTypeNotFromTheArgument) {
  struct Case {
    LevelType current;
    int id;
  };
  for (const Case& c : {Case{LevelType::Challenge_Stack, 10001}, Case{LevelType::Challenge_Balloon, 10002},
                        Case{LevelType::Match, 0}, Case{LevelType::Default, 0}}) {
    // The type is shared state read by the call, so it must be set first.
    CurrentLevelData::Instance().CurrentLevelType = c.current;
    for (LevelType argument : {LevelType::Challenge_Stack, LevelType::Challenge_Balloon, LevelType::Reward})
      EXPECT_EQ(GameAnalysis::Instance().ChallengeLevelTypeToLevelID(argument), c.id);
  }
}

}  // namespace
