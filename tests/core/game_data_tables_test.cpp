/*
 * Checks the reward and price formulas, the random rank reward and the list of names. The plain
 * formulas run without an engine, while MarkToRank draws from the running engine's random source
 * and the names come from its resources. The name list and the replaceable conversion are static
 * and outlive a test, so a test sets up the list it needs and puts a replaced conversion back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_data_name.h"
#include "core/game_data_price.h"
#include "core/game_data_reward.h"
#include "engine/engine.h"

namespace {

using Price = GameDataManager::Price;
using Reward = GameDataManager::Reward;
using Name = GameDataManager::Name;

engine::Engine::Options Seeded(uint64_t seed) {
  engine::Engine::Options options;
  options.seed = seed;
  return options;
}

engine::Engine::Options WithResources(std::filesystem::path root) {
  engine::Engine::Options options;
  options.resourceRoot = std::move(root);
  return options;
}

TEST(RewardTest, MarkToCurrencyIsTwentyFourCoinsPerMark) {
  EXPECT_EQ(Reward::MarkToCurrency(0), 0);
  EXPECT_EQ(Reward::MarkToCurrency(10), 240);
}

TEST(RewardTest, MarkToRankDrawsFromTenToTwentyTimesTheMarkWithTheEnginesRandom) {
  std::vector<int> drawn;
  {
    engine::Engine engine(Seeded(42));
    EXPECT_EQ(Reward::MarkToRank(0), 0);
    for (int i = 0; i < 500; ++i) drawn.push_back(Reward::MarkToRank(5));
  }
  // With mark 5 the draw runs from 50 to 99, as the upper bound of 100 is excluded. 500 draws over
  // 50 values make it almost certain that both ends turn up.
  EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 50);
  EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 99);

  engine::Engine again(Seeded(42));
  // Repeats the zero-mark call made above, so both runs ask for their numbers in the same order
  // whether or not it uses one up.
  Reward::MarkToRank(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Reward::MarkToRank(5), drawn[static_cast<size_t>(i)]);
}

TEST(RewardTest, TheConversionsCanBeReplaced) {
  const auto saved = Reward::MarkToCurrencyFunc;
  Reward::MarkToCurrencyFunc = [](int mark) { return mark + 1; };
  EXPECT_EQ(Reward::MarkToCurrency(10), 11);
  // The function is shared by the whole process, so leaving the replacement in would change later
  // results.
  Reward::MarkToCurrencyFunc = saved;
  EXPECT_EQ(Reward::MarkToCurrency(10), 240);
}

TEST(PriceTest, AnUpgradeCostsItsStoredLevelTimesTheLevelUpPrice) {
  EXPECT_EQ(Price::UpgradePrice(1), 150);
  EXPECT_EQ(Price::UpgradePrice(3), 450);
}

TEST(RewardTest, OfflineHoursAreWholeHoursCappedAtTwentyFourFromTwentyFiveHours) {
  struct Case {
    int64_t elapsedSeconds;
    int32_t hours;
  } cases[] = {
      {0, 0},          {3599, 0},   {3600, 1},   {(60 + 59) * 60, 1}, {5 * 3600, 5},
      {89999, 24},     {90000, 24}, {26 * 3600, 24}, {30 * 3600, 24},
      {-1, 0},         {-2 * 3600, -2},  // the clock was set back
  };
  // Hours are truncated: 119 minutes give 1, and 89999 seconds, one short of 25 hours, give 24.
  // Truncation is toward zero, so -1 second gives 0, but there is no lower limit and -7200 seconds
  // give -2.
  for (const Case& c : cases) EXPECT_EQ(Reward::OfflineHours(c.elapsedSeconds), c.hours) << c.elapsedSeconds;
}

TEST(RewardTest, OfflineProfitIsTruncatedSinglePrecision) {
  // At level 1 an hour is worth 22 coins, so 5 hours give 110 and 24 give 528. Doing the
  // arithmetic in double would change some of the results in the last row.
  struct Case {
    int32_t level;
    int32_t hours;
    int32_t coins;
  } cases[] = {
      {1, 5, 110}, {1, 1, 22}, {1, 24, 528},
      // Where single and double precision part ways.
      {3, 7, 181}, {2, 9, 216}, {4, 3, 84},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reward::OfflineProfit(c.level, c.hours), c.coins) << "level " << c.level << ", " << c.hours << " h";
  EXPECT_EQ(Reward::OfflineProfit(1, Reward::OfflineHours(5 * 3600)), 110);
  EXPECT_EQ(Reward::OfflineProfit(1, Reward::OfflineHours(90000)), 528);
}

class NameListTest : public ::testing::Test {
 protected:
  engine::Engine engine{WithResources(DESKDARTS_RESOURCE_DIR)};
};

TEST_F(NameListTest, TheShippedListHoldsAFewHundredCleanNames) {
  Name::InitNameList();
  const auto& names = Name::NameList;
  EXPECT_GE(names.size(), 300u);
  EXPECT_LE(names.size(), 400u);
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    // The loader splits on line feeds only, so a list saved with carriage returns would leave one
    // at the end of each name.
    EXPECT_EQ(name.find_first_of(",\r\t"), std::string::npos) << name;
    EXPECT_NE(name.front(), ' ') << name;
    EXPECT_NE(name.back(), ' ') << name;
    EXPECT_LE(name.size(), 20u) << name;
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate names";
}

TEST_F(NameListTest, TheTextIsSplitOnLineFeedsOnlyAndReloadedAfresh) {
  engine.resources().RegisterText("NameList", "Ann\nBo\r\n\nCy");
  Name::InitNameList();
  // The carriage return stays in the name and the blank line becomes an empty one. Below, the
  // final line feed likewise adds an empty entry.
  EXPECT_EQ(Name::NameList, (std::vector<std::string>{"Ann", "Bo\r", "", "Cy"}));
  engine.resources().RegisterText("NameList", "Dee\n");
  Name::InitNameList();
  EXPECT_EQ(Name::NameList, (std::vector<std::string>{"Dee", ""}));
}

TEST_F(NameListTest, GetRandomNameLoadsTheListOnFirstUseAndCoversIt) {
  engine.resources().RegisterText("NameList", "Ann\nBo\nCy");
  // The list may still be filled from an earlier test, and only an empty one makes GetRandomName
  // load it.
  Name::NameList.clear();
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Name::GetRandomName());
  EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo", "Cy"}));
}

TEST(NameListMissingTest, AMissingResourceIsAnError) {
  engine::Engine engine(WithResources(std::filesystem::temp_directory_path() / "deskdarts-no-resources"));
  EXPECT_THROW(Name::InitNameList(), engine::ResourceError);
}

}  // namespace
