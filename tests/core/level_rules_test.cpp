/*
 * Checks the functions that turn a level number, and a few settings, into what the player meets:
 * the level's type, desk, environment, darts, arrow and payouts. No engine is built, since the
 * functions take their inputs as arguments. Many tests run a table of cases through one function,
 * with values on both sides of a threshold or at the point where a cycle starts again. Levels
 * count from 1 while indexes count from 0, which is where most off-by-one mistakes would show.
 */
#include "core/level_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LevelRules::LevelTypeFor;

// Both ends are included, so 1 to 25 gives 25 letters. Default is passed as the earlier type, so
// no challenge is carried over, and an unexpected type shows up as a question mark in the compared
// string.
std::string TypeCycle(int from, int to, bool enableMatch) {
  // D ordinary, R reward, M match, one letter per level.
  std::string cycle;
  for (int n = from; n <= to; ++n) {
    switch (LevelTypeFor(n, enableMatch, LevelType::Default)) {
      case LevelType::Default: cycle += 'D'; break;
      case LevelType::Reward: cycle += 'R'; break;
      case LevelType::Match: cycle += 'M'; break;
      default: cycle += '?'; break;
    }
  }
  return cycle;
}

// With matches on, multiples of ten are match levels and the other multiples of five are reward
// levels. With matches off, levels 10 and 20 become reward levels too.
TEST(LevelTypeTest, CycleOfTheFirstTwentyFiveLevels) {
  EXPECT_EQ(TypeCycle(1, 25, true), "DDDDRDDDDMDDDDRDDDDMDDDDR");
  EXPECT_EQ(TypeCycle(1, 25, false), "DDDDRDDDDRDDDDRDDDDRDDDDR");
}

// The third argument is the type held before the load. A challenge there wins even on level 5 or
// 10, which would otherwise be a reward or match level.
TEST(LevelTypeTest, AChallengeChosenBeforeTheLoadIsKeptWhateverTheLevel) {
  for (int n : {1, 5, 10, 13}) {
    EXPECT_EQ(LevelTypeFor(n, true, LevelType::Challenge_Balloon), LevelType::Challenge_Balloon);
    EXPECT_EQ(LevelTypeFor(n, false, LevelType::Challenge_Stack), LevelType::Challenge_Stack);
  }
  // A finished reward or match type from the last load does not stick.
  EXPECT_EQ(LevelTypeFor(6, true, LevelType::Reward), LevelType::Default);
  EXPECT_EQ(LevelTypeFor(11, true, LevelType::Match), LevelType::Default);
}

// Five replaces the configured count rather than limiting it: level 1 goes up from 3 to 5, and the
// balloon challenge comes down from 9 to 5.
TEST(DartsPerLevelTest, FiveInChallengesAndAtLevelOneElseTheConfiguredCount) {
  struct Case {
    LevelType type;
    int level;
    int configured;
    int expected;
  };
  const std::vector<Case> cases = {
      {LevelType::Default, 1, 3, 5},           {LevelType::Default, 2, 3, 3},
      {LevelType::Match, 10, 4, 4},            {LevelType::Reward, 5, 3, 3},
      {LevelType::Challenge_Stack, 7, 3, 5},   {LevelType::Challenge_Balloon, 12, 9, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelRules::DartsPerLevelFor(c.type, c.level, c.configured), c.expected) << "level " << c.level;
}

// The expected values fit this count: the level, less the reward levels up to and including it,
// less one. The index is that count modulo 8, and desks turn once it reaches 8. Level 11 with
// matches gives 11 - 1 - 1 = 9, so index 1 and turning. Level 10 without matches is itself a
// reward level and gives 10 - 2 - 1 = 7, still in the first round.
TEST(DeskCycleTest, IndexAndTurningWithEightDesks) {
  struct Case {
    int level;
    bool enableMatch;
    int index;
    bool turns;
  };
  const std::vector<Case> cases = {
      {1, true, 0, false},   {4, true, 3, false},  {6, true, 4, false},  {9, true, 7, false},
      {10, true, 0, true},   {11, true, 1, true},  {19, true, 0, true},  {20, true, 1, true},
      {1, false, 0, false},  {9, false, 7, false}, {11, false, 0, true}, {10, false, 7, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelRules::DeskIndex(c.level, c.enableMatch, 8), c.index) << "level " << c.level;
    EXPECT_EQ(LevelRules::ShouldRotateDesk(c.level, c.enableMatch, 8), c.turns) << "level " << c.level;
  }
}

// Here the same count is -1. It must wrap to the last desk, 7, because the plain C++ remainder
// would stay negative and index outside the list.
TEST(DeskCycleTest, LevelZeroStillGivesADeskOfTheList) {
  EXPECT_EQ(LevelRules::DeskIndex(0, true, 8), 7);
  EXPECT_FALSE(LevelRules::ShouldRotateDesk(0, true, 8));
}

// The easing follows the order of reward levels, not the level number. With matches these are 5,
// 15, 25 and so on; without, 5, 10, 15. The first has no easing, and the sixth, level 55 or level
// 30, is back at easing 0.
TEST(RewardDeskTest, FirstRewardLevelStaysStillThenTheFourEasingsInTurn) {
  struct Case {
    int level;
    bool enableMatch;
    std::optional<int> ease;
  };
  const std::vector<Case> cases = {
      {5, true, std::nullopt}, {15, true, 0}, {25, true, 1}, {35, true, 2}, {45, true, 3}, {55, true, 0},
      {5, false, std::nullopt}, {10, false, 0}, {15, false, 1}, {25, false, 3}, {30, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelRules::RewardDeskEaseIndex(c.level, c.enableMatch), c.ease) << c.level;
}

// The index is (level - 1) / 5 modulo the count: level 20 gives 19 / 5 = 3, and level 21 gives 4,
// which wraps to 0. The progress point is the remainder of the same division, so level 9 gives 8 %
// 5 = 3.
TEST(EnvironmentTest, ChangesEveryFiveLevelsWithTheNextOneShownBeside) {
  EXPECT_EQ(LevelRules::EnvironmentIndex(1, 4), 0);
  EXPECT_EQ(LevelRules::EnvironmentIndex(5, 4), 0);
  EXPECT_EQ(LevelRules::EnvironmentIndex(6, 4), 1);
  EXPECT_EQ(LevelRules::NextEnvironmentIndex(6, 4), 2);
  EXPECT_EQ(LevelRules::EnvironmentIndex(20, 4), 3);
  EXPECT_EQ(LevelRules::NextEnvironmentIndex(20, 4), 0);
  EXPECT_EQ(LevelRules::EnvironmentIndex(21, 4), 0);
  EXPECT_EQ(LevelRules::ProgressPoint(1), 0);
  EXPECT_EQ(LevelRules::ProgressPoint(5), 4);
  EXPECT_EQ(LevelRules::ProgressPoint(6), 0);
  EXPECT_EQ(LevelRules::ProgressPoint(9), 3);
}

// The bounds match level / 3 held at 2: level 5 gives 1, level 6 gives 2, and level 9 stays at 2
// instead of 3.
TEST(MarkAdderRuleTest, CountBoundGrowsToTwoByLevelSix) {
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2},
                                                  {8, 2}, {9, 2}, {30, 2}};
  for (const auto& [level, bound] : cases) EXPECT_EQ(LevelRules::MarkAdderCountBound(level), bound) << level;
}

// The capture size falls by 0.2 a level from 2.0 and stops at 1.0 on level 6. The step grows by
// 0.0025 a level, from 0.0525 to 0.16 on level 44, and stays there.
TEST(ArrowRulesTest, CaptureSizeAndSwingSpeedByLevel) {
  EXPECT_FLOAT_EQ(LevelRules::ArrowCaptureSize(1), 2.0f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowCaptureSize(2), 1.8f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowCaptureSize(6), 1.0f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowCaptureSize(40), 1.0f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowStepMax(1), 0.0525f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowStepMax(43), 0.1575f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowStepMax(44), 0.16f);
  EXPECT_FLOAT_EQ(LevelRules::ArrowStepMax(100), 0.16f);
}

// Part hours are dropped and the count stops at 24: 1 h 59 min pays one hour, 22 coins, and 30 h
// pays 24 * 22 = 528. At upgrade 3, 181 is no multiple of 7, so the hourly rate cannot have been
// rounded before the multiplication. A negative elapsed time, as after the clock is set back, pays
// 0.
TEST(OfflineProfitRuleTest, WholeHoursUpToADay) {
  constexpr int64_t kMinute = 60;
  constexpr int64_t kHour = 3600;
  struct Case {
    int64_t elapsed;
    int32_t upgrade;
    int32_t coins;
  };
  const std::vector<Case> cases = {
      {kHour + 59 * kMinute, 1, 22}, {59 * kMinute, 1, 0}, {30 * kHour, 1, 528}, {24 * kHour + 59 * kMinute, 1, 528},
      {7 * kHour, 3, 181},           {-5 * kHour, 4, 0},   {0, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelRules::OfflineProfitFor(c.elapsed, c.upgrade), c.coins) << c.elapsed;
}

// The result lies strictly after the given level, so 10 gives 20 and not 10 itself.
TEST(MatchRulesTest, NextMatchDayIsTheNextMultipleOfTen) {
  EXPECT_EQ(LevelRules::NextMatchDay(10), 20);
  EXPECT_EQ(LevelRules::NextMatchDay(20), 30);
  EXPECT_EQ(LevelRules::NextMatchDay(29), 30);
}

// The last argument is the stored day, returned as it is whenever the current level is not a match
// level.
TEST(MatchRulesTest, ComingMatchIsThisLevelOnAMatchLevelElseTheStoredDay) {
  EXPECT_EQ(LevelRules::ComingMatchLevel(10, true, LevelType::Default, 20), 10);
  EXPECT_EQ(LevelRules::ComingMatchLevel(11, true, LevelType::Default, 20), 20);
  EXPECT_EQ(LevelRules::ComingMatchLevel(9, true, LevelType::Default, 10), 10);
  // Without matches, or in a challenge, level 10 is no match.
  EXPECT_EQ(LevelRules::ComingMatchLevel(10, false, LevelType::Default, 20), 20);
  EXPECT_EQ(LevelRules::ComingMatchLevel(10, true, LevelType::Challenge_Stack, 20), 20);
}

TEST(ChallengeListTest, OfferedAfterRewardLevelsBetweenMatchLevels) {
  for (int index : {5, 15, 25}) EXPECT_TRUE(LevelRules::ShowsChallengesList(true, LevelType::Reward, index)) << index;
  for (int index : {10, 20, 7, 0}) EXPECT_FALSE(LevelRules::ShowsChallengesList(true, LevelType::Default, index)) << index;
  // Level 5 is offered above. Turning the flag off, or giving a challenge type, hides the list at
  // that same index.
  EXPECT_FALSE(LevelRules::ShowsChallengesList(false, LevelType::Reward, 5));
  EXPECT_FALSE(LevelRules::ShowsChallengesList(true, LevelType::Challenge_Stack, 5));
  EXPECT_FALSE(LevelRules::ShowsChallengesList(true, LevelType::Challenge_Balloon, 15));
}

TEST(SkinRuleTest, ForceSkinWinsAndNullInAnyCaseMeansNone) {
  EXPECT_EQ(LevelRules::SkinFor("", "4"), std::optional<std::string>("4"));
  EXPECT_EQ(LevelRules::SkinFor("", ""), std::optional<std::string>(""));
  EXPECT_EQ(LevelRules::SkinFor("7", "4"), std::optional<std::string>("7"));
  // The comparison ignores case but needs the whole word, so "nullx" below is an ordinary skin
  // name. A match gives no skin at all; it does not fall back to the second argument.
  for (const char* none : {"null", "NULL", "Null", "nUlL"}) EXPECT_EQ(LevelRules::SkinFor(none, "4"), std::nullopt) << none;
  EXPECT_EQ(LevelRules::SkinFor("nullx", "4"), std::optional<std::string>("nullx"));
}

TEST(CameraFitTest, TallScreensWidenTheViewOthersFitTheCanvas) {
  const auto tall = LevelRules::FittedFieldOfView(60.0f, 1080, 2340);
  // Stops the test here if there is no value, because the next check dereferences it.
  ASSERT_TRUE(tall.has_value());
  // The angle grows in proportion to the height beyond 9:16: at width 1080 that shape is 1920
  // high, and 60 * 2340 / 1920 = 73.125. Screens wider than 9:16, such as 1536 by 2048, give no
  // value.
  EXPECT_NEAR(*tall, 73.125f, 1e-3f);
  EXPECT_NEAR(*LevelRules::FittedFieldOfView(60.0f, 1080, 1920), 60.0f, 1e-3f);
  EXPECT_FALSE(LevelRules::FittedFieldOfView(60.0f, 1536, 2048).has_value());
  EXPECT_FALSE(LevelRules::FittedFieldOfView(60.0f, 1920, 1080).has_value());
}

// Each upgrade adds 0.1 to a base of 1.5: 1.6 at upgrade 1 and 1.9 at upgrade 4.
TEST(ShockWaveRuleTest, ScopeGrowsWithTheUpgradeAndIsZeroWhenOff) {
  EXPECT_FLOAT_EQ(LevelRules::ShockWaveScope(1, true), 1.6f);
  EXPECT_FLOAT_EQ(LevelRules::ShockWaveScope(4, true), 1.9f);
  EXPECT_FLOAT_EQ(LevelRules::ShockWaveScope(4, false), 0.0f);
}

// The angle is in degrees and ignores the sign of x: atan(4 / 10) is 21.8014 on either side. A
// second argument of 0 must give 90 and not fail on a division.
TEST(PlayerAngleTest, AngleTowardsTheDesk) {
  EXPECT_NEAR(LevelRules::PlayerAngle(-4.0f, -10.0f), 21.8014f, 1e-3f);
  EXPECT_NEAR(LevelRules::PlayerAngle(4.0f, -10.0f), 21.8014f, 1e-3f);
  EXPECT_NEAR(LevelRules::PlayerAngle(4.0f, 0.0f), 90.0f, 1e-3f);
}

}  // namespace
