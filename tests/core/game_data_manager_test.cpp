/*
 * Pins down the typed getters and setters that sit on top of the engine's prefs. A stored value
 * wins. Without one, a two-argument getter returns the caller's default, while a one-argument
 * getter consults the defaults table, which must hold an entry of the getter's type or none at
 * all. The manager is a process-wide singleton, but the storage belongs to the running engine, so
 * each new engine starts with nothing stored while the table carries over.
 */
#include "core/game_data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_data_ab_test_key.h"
#include "core/game_data_key.h"
#include "core/invalid_cast_error.h"
#include "engine/engine.h"

namespace {

using Key = GameDataManager::DataKey;

GameDataManager& Data() { return GameDataManager::Instance(); }

// A fresh install: a new engine with empty in-memory prefs. The defaults table is restored afterwards.
class GameDataManagerTest : public ::testing::Test {
 protected:
  // The singleton outlives the fixture, so without this a table swapped in by one test would
  // supply the defaults of the next.
  void TearDown() override { Data().Init(Key::Defaults); }
  engine::Engine engine{{}};
};

TEST_F(GameDataManagerTest, AFreshInstallReadsTheDefaults) {
  struct IntCase {
    std::string key;
    int32_t expected;
  } ints[] = {
      {Key::NextLevel, 1},
      {Key::CurrencyCount, 0},
      {Key::Rank, 15000},
      {Key::OfflineProfitLevel, 1},
      {Key::ShockWaveLevel, 1},
      {Key::UnlockingSkinFinishLevels, -1},
      {Key::PlayerMatchStatus, -1},
      {Key::NextMatchDay, -1},
      {std::string(Key::BufferUsedCountPre) + "AddDart", 0},
      {Key::ChampionCount, 0},
      {Key::LastLevelStartTime, 0},
      {GameDataManager::AbTestDataKey::MixDHCN, 0},
  };
  // The names built from a prefix have to work like the fixed ones, so the key is printed to show
  // which of them failed.
  for (const IntCase& c : ints) EXPECT_EQ(Data().GetIntValue(c.key), c.expected) << c.key;

  EXPECT_TRUE(Data().GetBoolValue(Key::EnableVolume));
  EXPECT_TRUE(Data().GetBoolValue(Key::EnableVibrate));
  EXPECT_FALSE(Data().GetBoolValue(std::string(Key::SkinStatusPre) + "3"));
  // A none default reads as the empty string, which callers take as the default skin.
  EXPECT_EQ(Data().GetStringValue(Key::CurrentSkin), "");
  EXPECT_EQ(Data().GetStringValue(Key::UnlockingSkin), "");
  EXPECT_EQ(Data().GetStringValue(Key::LastUpdateRankDate), "");
}

TEST_F(GameDataManagerTest, TwoArgumentGettersUseTheCallersDefaultUntilWritten) {
  EXPECT_EQ(Data().GetIntValue(Key::LastLevelStartTime, 1773489600), 1773489600);
  // The caller's 9 beats the table's 1 for this key. Once 12 is stored, both forms of the getter
  // return it.
  EXPECT_EQ(Data().GetIntValue(Key::NextLevel, 9), 9);
  EXPECT_EQ(Data().GetStringValue(Key::CurrentSkin, "4"), "4");
  Data().SetIntValue(Key::NextLevel, 12);
  Data().SetStringValue(Key::CurrentSkin, "7");
  EXPECT_EQ(Data().GetIntValue(Key::NextLevel, 9), 12);
  EXPECT_EQ(Data().GetIntValue(Key::NextLevel), 12);
  EXPECT_EQ(Data().GetStringValue(Key::CurrentSkin, "4"), "7");
}

TEST_F(GameDataManagerTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  Data().SetBoolValue(Key::EnableVibrate, true);
  EXPECT_TRUE(Data().GetBoolValue(Key::EnableVibrate, false));
  // Reads the prefs directly to see the raw number. The fallback -9 is never written for a
  // boolean, so a missing key would show.
  EXPECT_EQ(engine.prefs().GetInt(Key::EnableVibrate, -9), 1);
  Data().SetBoolValue(Key::EnableVibrate, false);
  EXPECT_EQ(engine.prefs().GetInt(Key::EnableVibrate, -9), 0);

  struct Case {
    int32_t stored;
    bool reads;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    // Goes through the integer setter because the boolean one can only produce 1 and 0.
    Data().SetIntValue(Key::EnableVolume, c.stored);
    EXPECT_EQ(Data().GetBoolValue(Key::EnableVolume), c.reads) << c.stored;
    // A stored 0, 2 or -1 must read false even when the caller's default is true, since the
    // default counts only while nothing is stored.
    EXPECT_EQ(Data().GetBoolValue(Key::EnableVolume, true), c.reads) << c.stored;
  }
}

TEST_F(GameDataManagerTest, InitChangesOnlyWhatTheOneArgumentGettersFallBackOn) {
  Data().SetIntValue(Key::NextLevel, 7);
  // Replaces the table as a whole. NextLevel has a stored 7, so its new default of 5 stays out of
  // sight, while Rank was never written and changes to 3.
  Data().Init({{Key::NextLevel, int32_t{5}}, {Key::Rank, int32_t{3}}, {Key::CurrentSkin, std::string("2")}});
  EXPECT_EQ(Data().GetIntValue(Key::NextLevel), 7);
  EXPECT_EQ(Data().GetIntValue(Key::Rank), 3);
  EXPECT_EQ(Data().GetStringValue(Key::CurrentSkin), "2");
  // No entry any more: the type's zero.
  EXPECT_FALSE(Data().GetBoolValue(Key::EnableVolume));
  // The full table gives -1 here, so 0 shows that the old entries are gone and not merged with the
  // new ones.
  EXPECT_EQ(Data().GetIntValue(Key::PlayerMatchStatus), 0);
  // Neither Init nor a read writes a default into the prefs, so a later change of the table still
  // reaches every key the player has not set.
  EXPECT_FALSE(engine.prefs().HasKey(Key::Rank));
  EXPECT_FALSE(engine.prefs().HasKey(Key::EnableVolume));
}

TEST_F(GameDataManagerTest, AGetterOfAnotherTypeThanTheDefaultIsAnInvalidCast) {
  // Nothing is stored under these keys, so each read falls back on the table and meets an entry of
  // another type. A none default counts as a string here, and so fails for int and bool.
  struct Case {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"int of a bool", [] { Data().GetIntValue(Key::EnableVibrate); }},
      {"int of a none string", [] { Data().GetIntValue(Key::CurrentSkin); }},
      {"int of a string", [] { Data().GetIntValue(Key::LastUpdateRankDate); }},
      {"bool of an int", [] { Data().GetBoolValue(Key::NextLevel); }},
      {"bool of a none string", [] { Data().GetBoolValue(Key::UnlockingSkin); }},
      {"string of an int", [] { Data().GetStringValue(Key::Rank); }},
      {"string of a bool", [] { Data().GetStringValue(Key::EnableVolume); }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.read(), InvalidCastError) << c.what;
  // The caller's own default bypasses the table.
  EXPECT_EQ(Data().GetIntValue(Key::EnableVibrate, 4), 4);
}

TEST_F(GameDataManagerTest, OpponentKeysTakeTheNumberDirectlySkinKeysAfterTheirDash) {
  // The dash is part of the skin constants, so callers append the bare id to either kind. These
  // strings name stored data: altering one would cut off the values saved under the old key.
  const std::string opponent3 = Key::OpponentInfoPre + std::to_string(3);
  const std::string skin3 = Key::SkinStatusPre + std::to_string(3);
  EXPECT_EQ(opponent3, "GameDataManager.OpponentInfoPre3");
  EXPECT_EQ(skin3, "GameDataManager.SkinStatusPre-3");
  EXPECT_EQ(Key::UnlockSkinPre + std::string("3"), "GameDataManager.UnlockSkinPre-3");
  EXPECT_EQ(Key::SkinUnlockWayPre + std::string("0"), "GameDataManager.SkinUnlockWayPre-0");
  EXPECT_EQ(Key::BufferUsedCountPre + std::string("TakeAway"), "GameDataManager.BufferUsedCount-TakeAway");

  Data().SetStringValue(opponent3, "opponent three");
  Data().SetBoolValue(skin3, true);
  EXPECT_EQ(Data().GetStringValue(opponent3), "opponent three");
  EXPECT_TRUE(Data().GetBoolValue(skin3));
}

TEST(GameDataManagerStorageTest, EveryCallGoesToTheRunningEnginesPrefs) {
  {
    // The inner scope destroys this engine, and its prefs with it, before the second is made.
    // Reading 9 afterwards instead of the default 1 would mean that the singleton had kept a copy
    // of its own.
    engine::Engine first({});
    GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::NextLevel, 9);
    EXPECT_EQ(GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel), 9);
  }
  engine::Engine second({});
  EXPECT_EQ(GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel), 1);
}

}  // namespace
