/*
 * Tests how the match series is stored, renewed and repaired through the saved data. Each test
 * writes the level, match day, status and opponent records, calls MatchManager, then reads the
 * same keys back to see what was kept or replaced. Stored opponents have recognisable "Old" names,
 * so a new series shows as a changed record. Error lines are captured as well, because the number
 * of errors tells a single repair from one repeated on every read.
 */
#include "actors/match_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/log.h"
#include "tests/support/harness.h"

namespace {

using Info = MatchManager::OpponentInfo;
using Key = GameDataManager::DataKey;

// Collects error lines for the test's lifetime; information lines pass through unseen.
class ErrorCapture {
 public:
  ErrorCapture()
      : previous_(engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
          if (level == engine::LogLevel::Error) errors.emplace_back(text);
        })) {}
  ~ErrorCapture() { engine::log::SetSink(std::move(previous_)); }
  // The sink holds this object's address, and the destructor puts the previous sink back. A copy
  // would restore it a second time while lines still went to the first object.
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::vector<std::string> errors;

 private:
  engine::log::Sink previous_;
};

class MatchManagerTest : public ::testing::Test {
 protected:
  GameDataManager& data() { return GameDataManager::Instance(); }
  std::string Record(int n) { return data().GetStringValue(MatchManager::OpponentKey(n), ""); }
  // Writes a complete series whose records read "Old1,1" to "Old7,1", so any record can be
  // recognised as untouched.
  void StoreSeries(int level, int nextMatchDay, int status) {
    data().SetIntValue(Key::NextLevel, level);
    data().SetIntValue(Key::NextMatchDay, nextMatchDay);
    data().SetIntValue(Key::PlayerMatchStatus, status);
    for (int n = 1; n <= 7; ++n) data().SetStringValue(MatchManager::OpponentKey(n), "Old" + std::to_string(n) + ",1");
  }

  // Declared before `matches`, because members are built in order and the harness must be up when
  // Instance() is called.
  deskdarts::testing::Harness harness;
  MatchManager& matches = MatchManager::Instance();
};

TEST_F(MatchManagerTest, RecordIsNameCommaIndexAndReadsBack) {
  EXPECT_EQ(MatchManager::OpponentInfo2String({"Mia", 3}), "Mia,3");
  EXPECT_EQ(MatchManager::String2OpponentInfo("Mia,3"), (Info{"Mia", 3}));
  for (const Info& info : {Info{"Hina Ueda", 0}, Info{"Zoë", 4}, Info{"O'Neil-Ray", 2}})
    EXPECT_EQ(MatchManager::String2OpponentInfo(MatchManager::OpponentInfo2String(info)), info) << info.Name;
  // Pieces after the second are ignored.
  EXPECT_EQ(MatchManager::String2OpponentInfo("Mia,4,extra"), (Info{"Mia", 4}));
  // The opponent number follows the prefix directly.
  EXPECT_EQ(MatchManager::OpponentKey(3), "GameDataManager.OpponentInfoPre3");
}

TEST_F(MatchManagerTest, DamagedRecordsAreRefusedWithAnError) {
  // Covers a missing or empty part, spaces and letters around the number, an index just outside 0
  // to 4 on either side, and a number too large for a 32-bit integer. In "Mia,,3" the second piece
  // is empty, so the 3 is never used.
  for (const char* record :
       {"", "Mia", ",3", "Mia,", "Mia,x", "Mia, 3", "Mia,3x", "Mia,5", "Mia,-1", "Mia,99999999999", "Mia,,3"}) {
    ErrorCapture capture;
    EXPECT_EQ(MatchManager::String2OpponentInfo(record), std::nullopt) << record;
    ASSERT_EQ(capture.errors.size(), 1u) << record;
    EXPECT_NE(capture.errors[0].find("MatchManager:String2OpponentInfo"), std::string::npos);
    EXPECT_NE(capture.errors[0].find("\"" + std::string(record) + "\""), std::string::npos) << capture.errors[0];
  }
}

TEST_F(MatchManagerTest, ACommaInANameIsDroppedSoTheRecordStaysReadable) {
  ErrorCapture capture;
  const std::string record = MatchManager::OpponentInfo2String({"Ann,Lee", 2});
  EXPECT_EQ(record, "AnnLee,2");
  EXPECT_EQ(MatchManager::String2OpponentInfo(record), (Info{"AnnLee", 2}));
  // The one error is for the dropped comma; reading the repaired record back adds none.
  EXPECT_EQ(capture.errors.size(), 1u);
}

TEST_F(MatchManagerTest, FirstLaunchStartsASeriesOfSevenReadableOpponents) {
  matches.Init();
  EXPECT_EQ(data().GetIntValue(Key::PlayerMatchStatus), 0);
  EXPECT_EQ(data().GetIntValue(Key::NextMatchDay), 10);
  ErrorCapture capture;
  const std::vector<Info> opponents = matches.GetOpponentInfos();
  ASSERT_EQ(opponents.size(), 7u);
  for (int n = 1; n <= 7; ++n) {
    const Info& info = opponents[static_cast<size_t>(n - 1)];
    EXPECT_FALSE(info.Name.empty());
    EXPECT_GE(info.ModelIndex, 0);
    EXPECT_LE(info.ModelIndex, 4);
    EXPECT_EQ(Record(n), MatchManager::OpponentInfo2String(info));
  }
  EXPECT_TRUE(capture.errors.empty());
}

TEST_F(MatchManagerTest, InitKeepsARunningSeriesAndRenewsAnEndedOne) {
  struct Case {
    int level, nextMatchDay, status;
    bool renewed;
    int storedDay;
  };
  // A series ends when the level passes its match day or the status is 3 or -1. Level 10 on day 10
  // still runs, but level 11 renews it. The new day is the next multiple of ten: level 11 gives 20
  // and level 31 gives 40, while level 12 with a lost series stays at 20.
  for (const Case& c :
       {Case{10, 10, 1, false, 10}, Case{11, 10, 1, true, 20}, Case{12, 20, 2, false, 20}, Case{12, 20, 3, true, 20},
        Case{12, 20, -1, true, 20}, Case{25, 30, 0, false, 30}, Case{31, 30, 0, true, 40}}) {
    StoreSeries(c.level, c.nextMatchDay, c.status);
    matches.Init();
    SCOPED_TRACE("level " + std::to_string(c.level) + " day " + std::to_string(c.nextMatchDay) + " status " +
                 std::to_string(c.status));
    EXPECT_EQ(Record(1) != "Old1,1", c.renewed);
    EXPECT_EQ(Record(7) != "Old7,1", c.renewed);
    EXPECT_EQ(data().GetIntValue(Key::PlayerMatchStatus), c.renewed ? 0 : c.status);
    EXPECT_EQ(data().GetIntValue(Key::NextMatchDay), c.storedDay);
  }
}

TEST_F(MatchManagerTest, ADamagedStatusStartsANewSeriesWithAnError) {
  StoreSeries(12, 20, 9);
  ErrorCapture capture;
  matches.Init();
  EXPECT_EQ(data().GetIntValue(Key::PlayerMatchStatus), 0);
  EXPECT_NE(Record(1), "Old1,1");
  // The error must name the bad value, here 9, which is outside the statuses used above.
  ASSERT_EQ(capture.errors.size(), 1u);
  EXPECT_NE(capture.errors[0].find("9"), std::string::npos);
}

TEST_F(MatchManagerTest, TheRoundPicksOpponentOneThreeOrSeven) {
  StoreSeries(10, 10, 0);
  // Statuses 3 and -1 have no next opponent, so the result is empty even though all seven records
  // are stored and readable.
  for (const auto& [status, expected] : std::vector<std::pair<int, std::optional<Info>>>{
           {0, Info{"Old1", 1}}, {1, Info{"Old3", 1}}, {2, Info{"Old7", 1}}, {3, std::nullopt}, {-1, std::nullopt}}) {
    data().SetIntValue(Key::PlayerMatchStatus, status);
    EXPECT_EQ(matches.GetOpponentInfo(), expected) << "status " << status;
  }
}

TEST_F(MatchManagerTest, ADamagedRecordIsReplacedOnceAndTheReplacementStays) {
  StoreSeries(10, 10, 1);
  data().SetStringValue(MatchManager::OpponentKey(3), "Mia");
  ErrorCapture capture;
  const std::vector<Info> first = matches.GetOpponentInfos();
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(capture.errors.size(), 2u);  // the refused record, then its replacement
  EXPECT_EQ(MatchManager::String2OpponentInfo(Record(3)), first[2]);
  // The neighbours on both sides of record 3 must come through the repair unchanged.
  EXPECT_EQ(first[1], (Info{"Old2", 1}));
  EXPECT_EQ(first[3], (Info{"Old4", 1}));

  // The bracket and the match agree from then on, without further errors.
  EXPECT_EQ(matches.GetOpponentInfo(), first[2]);
  EXPECT_EQ(matches.GetOpponentInfos(), first);
  // Still 2 after two more reads, so the replacement was saved and not drawn afresh each time.
  EXPECT_EQ(capture.errors.size(), 2u);
}

TEST_F(MatchManagerTest, AMissingRecordIsRepairedRatherThanCrashing) {
  // Only the status is stored. The absent record must be handled like a damaged one: replaced,
  // saved and reported.
  data().SetIntValue(Key::PlayerMatchStatus, 0);
  ErrorCapture capture;
  const std::optional<Info> opponent = matches.GetOpponentInfo();
  ASSERT_TRUE(opponent.has_value());
  EXPECT_FALSE(opponent->Name.empty());
  EXPECT_EQ(MatchManager::String2OpponentInfo(Record(1)), opponent);
  EXPECT_FALSE(capture.errors.empty());
}

}  // namespace
