// Stored numbers the game could not have written (out of their range, at the ends of the int range): what
// they read as, what is logged, and additions that stop at the ends instead of wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/level_rules.h"
#include "core/log.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "core/startup_notice.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using Key = GameDataManager::DataKey;

GameDataManager& Data() { return GameDataManager::Instance(); }

// Keeps only the error lines logged during a test. The engine is built before the sink goes in,
// and the destructor puts the old sink back before the list is destroyed, so no line can reach a
// dead vector.
class StoredNumbersTest : public ::testing::Test {
 protected:
  StoredNumbersTest()
      : previous_(engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
          if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        })) {}
  ~StoredNumbersTest() override { engine::log::SetSink(std::move(previous_)); }

  engine::Engine engine_{{}};
  std::vector<std::string> errors_;
  engine::log::Sink previous_;
};

// For most keys the value moves to the nearer end of its range: NextLevel -4 reads as 1 and
// INT32_MAX as MaxLevel. Others take a default instead: PlayerMatchStatus 7 reads as -1 although 3
// is a valid status, and an unlock way of 9 reads as 0.
TEST_F(StoredNumbersTest, AValueOutOfRangeReadsAsItsEndOrDefaultOnceLoggedAndStaysStored) {
  struct Case {
    std::string key;
    int32_t stored;
    int32_t reads;
    std::string name;  // as logged
  };
  // These two keys are a prefix with a name or number added, so their range has to be found from
  // the full key.
  const std::string booster = std::string(Key::BufferUsedCountPre) + "AddDart";
  const std::string way = std::string(Key::SkinUnlockWayPre) + "3";
  const Case cases[] = {
      {Key::NextLevel, -4, 1, "NextLevel"},
      {Key::NextLevel, INT32_MIN, 1, "NextLevel"},
      {Key::NextLevel, 0, 1, "NextLevel"},
      {Key::NextLevel, INT32_MAX, Key::MaxLevel, "NextLevel"},
      {Key::CurrencyCount, -50, 0, "CurrencyCount"},
      {Key::Rank, 0, 1, "Rank"},
      {Key::Rank, INT32_MIN, 1, "Rank"},
      {Key::OfflineProfitLevel, INT32_MAX, Key::MaxUpgradeLevel, "OfflineProfitLevel"},
      {Key::ShockWaveLevel, -7, 1, "ShockWaveLevel"},
      {Key::PlayerMatchStatus, 7, -1, "PlayerMatchStatus"},
      {Key::PlayerMatchStatus, -2, -1, "PlayerMatchStatus"},
      {Key::UnlockingSkinFinishLevels, -9, -1, "UnlockingSkinFinishLevels"},
      {Key::NextMatchDay, INT32_MIN, -1, "NextMatchDay"},
      {Key::ChampionCount, -1, 0, "ChampionCount"},
      {booster, -3, 0, "BufferUsedCount-AddDart"},
      {way, 9, 0, "SkinUnlockWayPre-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.stored));
    Data().Init(Key::Defaults);  // a new run: each key is reported again
    errors_.clear();
    engine_.prefs().SetInt(c.key, c.stored);
    EXPECT_EQ(Data().GetIntValue(c.key), c.reads);
    // The second read must give the same value without logging again; the count of one below
    // checks that.
    EXPECT_EQ(Data().GetIntValue(c.key), c.reads);
    // Stops this test if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "GameDataManager:GetIntValue stored " + c.name + " " + std::to_string(c.stored) +
                              " is out of range (" + std::to_string(Key::RangeOf(c.key)->min) + " to " +
                              std::to_string(Key::RangeOf(c.key)->max) + "), reading " + std::to_string(c.reads));
    // Reading must not repair the stored number, which is still there as it was.
    EXPECT_EQ(engine_.prefs().GetInt(c.key, 0), c.stored);
  }
  // Values in range, and keys that take any int, read as stored without a word.
  errors_.clear();
  const std::pair<std::string, int32_t> fine[] = {{Key::NextLevel, Key::MaxLevel},
                                                  {Key::PlayerMatchStatus, 3},
                                                  {Key::CurrencyCount, INT32_MAX},
                                                  {Key::LastLevelStartTime, INT32_MIN},
                                                  {Key::EnableVibrate, -5}};
  for (const auto& [key, value] : fine) {
    engine_.prefs().SetInt(key, value);
    // None of these values is 0, so the fallback passed here cannot be mistaken for the stored
    // value.
    EXPECT_EQ(Data().GetIntValue(key, 0), value) << key;
  }
  // The streamed text is evaluated only when the expectation fails, and then the list has a first
  // entry.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  // The stored level is what the game reads everywhere.
  engine_.prefs().SetInt(Key::NextLevel, -4);
  EXPECT_EQ(Progress::Level(), 1);
}

// The change is 64 bits wide, so even the sum can overflow: 5 + INT64_MAX must end at INT32_MAX,
// and 0 + INT64_MIN at 0. Ordinary sums are exact, as in 100 + 24 = 124, and a debt larger than
// the balance, 100 - 250, leaves 0.
TEST_F(StoredNumbersTest, CoinsAndLevelsStopAtTheEndsInsteadOfWrapping) {
  struct CoinCase {
    int32_t stored;
    int64_t delta;
    int32_t after;
  };
  const CoinCase coins[] = {
      {INT32_MAX - 10, 2000, INT32_MAX}, {INT32_MAX, 1, INT32_MAX}, {100, -250, 0},
      {0, INT64_MIN, 0},                 {5, INT64_MAX, INT32_MAX}, {100, 24, 124},
  };
  for (const CoinCase& c : coins) {
    engine_.prefs().SetInt(Key::CurrencyCount, c.stored);
    const int64_t commits = engine::Prefs::CommitCount();
    Progress::AddCoins(c.delta);
    EXPECT_EQ(Progress::Coins(), c.after) << c.stored << " + " << c.delta;
    EXPECT_EQ(engine::Prefs::CommitCount(), commits + 1);  // the read, the add and the write commit as one
  }
  // The level has to be limited while it is still 64 bits wide. INT32_MAX + 1 cut to 32 bits first
  // would turn negative and be stored as 1 instead of MaxLevel.
  const std::pair<int64_t, int32_t> levels[] = {
      {0, 1}, {-4, 1}, {int64_t{Key::MaxLevel} + 1, Key::MaxLevel}, {int64_t{INT32_MAX} + 1, Key::MaxLevel}, {12, 12}};
  for (const auto& [set, stored] : levels) {
    Progress::SetLevel(set);
    EXPECT_EQ(engine_.prefs().GetInt(Key::NextLevel, 0), stored) << set;
  }

  struct AddCase {
    int32_t a;
    int64_t b;
    int32_t lo, hi, sum;
  };
  // The limits are part of the call: 1 - 1000 stops at a lower limit of 1, and 0 + INT64_MAX at an
  // upper limit of 10. Between them the sum is untouched, as in 5 - 3 = 2.
  const AddCase adds[] = {
      {INT32_MAX, 1, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, -1, INT32_MIN, INT32_MAX, INT32_MIN},
      {1, -1000, 1, INT32_MAX, 1},                     {5, -3, 0, INT32_MAX, 2},
      {0, INT64_MAX, 0, 10, 10},                       {0, INT64_MIN, -1, 10, -1},
  };
  for (const AddCase& c : adds) EXPECT_EQ(Saturating::Add(c.a, c.b, c.lo, c.hi), c.sum) << c.a << " + " << c.b;
}

// Two things can go wrong at these levels: the C++ remainder of a negative number is negative, and
// n - 1 overflows at INT_MIN. Either could give an index outside the list.
TEST(LevelRulesForAnyLevel, IndexHelpersStayInsideTheirLists) {
  const int levels[] = {INT_MIN, INT_MIN + 1, -10, -4, -1, 0, 1, 2, 5, 10, 99999, INT_MAX - 1, INT_MAX};
  for (int n : levels) {
    SCOPED_TRACE(n);
    // With a count of 1, the current and the next index both have to be 0.
    for (int count : {1, 3, 5}) {
      EXPECT_GE(LevelRules::EnvironmentIndex(n, count), 0);
      EXPECT_LT(LevelRules::EnvironmentIndex(n, count), count);
      EXPECT_GE(LevelRules::NextEnvironmentIndex(n, count), 0);
      EXPECT_LT(LevelRules::NextEnvironmentIndex(n, count), count);
      for (bool match : {false, true}) {
        EXPECT_GE(LevelRules::DeskIndex(n, match, count), 0);
        EXPECT_LT(LevelRules::DeskIndex(n, match, count), count);
      }
    }
    EXPECT_GE(LevelRules::ProgressPoint(n), 0);
    EXPECT_LT(LevelRules::ProgressPoint(n), LevelRules::EnvironmentChangeFreq);
    // Levels without an easing return no value, so the range is checked only where there is one.
    if (const auto ease = LevelRules::RewardDeskEaseIndex(n, true)) {
      EXPECT_GE(*ease, 0);
      EXPECT_LT(*ease, 4);
    }
    EXPECT_GE(LevelRules::ArrowCaptureSize(n), LevelRules::BufferCheckSizeZMin);
    // Close to INT_MAX the next multiple of ten may not fit in an int, so the lower bound of n
    // applies only below INT_MAX - 10. INT_MAX itself is checked at the end of the test, where it
    // stays as it is.
    EXPECT_GE(LevelRules::NextMatchDay(n), n < INT_MAX - 10 ? n : INT_MIN);
  }
  // Ordinary levels keep their cycle.
  EXPECT_EQ(LevelRules::EnvironmentIndex(1, 4), 0);
  EXPECT_EQ(LevelRules::EnvironmentIndex(6, 4), 1);
  EXPECT_EQ(LevelRules::EnvironmentIndex(21, 4), 0);
  EXPECT_EQ(LevelRules::EnvironmentIndex(-4, 4), 3);  // levels -4..0 sit one environment before level 1
  EXPECT_EQ(LevelRules::ProgressPoint(7), 1);
  EXPECT_EQ(LevelRules::NextMatchDay(INT_MAX), INT_MAX);
}

// Exactly 200 characters still pass whole. Beyond that the first 200 are kept, followed by the
// full size, here 1 << 20 = 1048576 bytes.
TEST(LogCut, LongStoredValuesAreCutWithTheirSize) {
  EXPECT_EQ(QuillfenGames::Log::Cut("Mia,3"), "Mia,3");
  EXPECT_EQ(QuillfenGames::Log::Cut(std::string(200, 'x')), std::string(200, 'x'));
  EXPECT_EQ(QuillfenGames::Log::Cut(std::string(1 << 20, 'x')), std::string(200, 'x') + "... (1048576 bytes)");
}

// Peek leaves the notice in place and Take removes it, so the second Take finds nothing. The
// notice is shared by the whole process, and the first check relies on nothing having set it
// earlier.
TEST(StartupNoticeTest, IsTakenOnce) {
  EXPECT_EQ(StartupNotice::Take(), std::nullopt);
  StartupNotice::Set("kept as prefs.sqlite3.damaged-20261224T231500Z");
  EXPECT_EQ(StartupNotice::Peek(), "kept as prefs.sqlite3.damaged-20261224T231500Z");
  EXPECT_EQ(StartupNotice::Take(), "kept as prefs.sqlite3.damaged-20261224T231500Z");
  EXPECT_EQ(StartupNotice::Take(), std::nullopt);
}

}  // namespace
