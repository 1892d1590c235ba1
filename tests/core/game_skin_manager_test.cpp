/*
 * Checks the skin manager's rules for unlocking, selecting and working toward the next skin. Its
 * lasting state, meaning the flags, the unlock ways, the current skin and the progress, lives in
 * the prefs, while the manager itself is a process-wide singleton. Tests therefore imitate a
 * launch by clearing Inited and calling Init: over a new harness this is a first install, over the
 * same harness a relaunch on stored data.
 */
#include "core/game_skin_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "engine/log.h"
#include "tests/support/harness.h"

namespace {

using Key = GameDataManager::DataKey;
using Ids = std::vector<std::string>;

// What a new launch does: Init once more over the stored state.
void RestartSkins() {
  // The manager outlives every harness, so the flag may still be set from an earlier start and has
  // to be cleared before Init.
  GameSkinManager::Instance().Inited = false;
  GameSkinManager::Instance().Init();
}

std::map<std::string, int> StoredWays() {
  std::map<std::string, int> ways;
  // The key prefix is spelled out in place of the constant, so a changed prefix shows up as ways
  // that read 0.
  for (const std::string& id : GameSkinManager::Instance().SkinIds)
    ways[id] = GameDataManager::Instance().GetIntValue("GameDataManager.SkinUnlockWayPre-" + id, 0);
  return ways;
}

// A fresh install: in-memory prefs, and the process-wide manager made to run its first Init again.
class GameSkinManagerTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so the harness is in place when Init
  // reads the prefs.
  GameSkinManagerTest() { Restart(); }
  void Restart() { RestartSkins(); }
  std::map<std::string, int> Ways() { return StoredWays(); }
  GameDataManager& data() { return GameDataManager::Instance(); }

  deskdarts::testing::Harness harness;
  GameSkinManager& skins = GameSkinManager::Instance();
};

TEST_F(GameSkinManagerTest, TwelveIdsAllLockedAtFirstStart) {
  EXPECT_EQ(skins.SkinIds, (Ids{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
  // Compares whole lists, so the locked ids must also come in the order of SkinIds.
  EXPECT_EQ(skins.GetLockSkinIds(), skins.SkinIds);
  EXPECT_TRUE(skins.GetUnlockSkinIds().empty());
  EXPECT_EQ(skins.UnlockSkinLevels(), 3);
}

TEST_F(GameSkinManagerTest, HalfTheSkinsAreBoughtWithCoinsHalfWithAdvertsAndTheWaysStay) {
  const std::map<std::string, int> ways = Ways();
  int coins = 0, adverts = 0;
  for (const auto& [id, way] : ways) {
    // Each comparison adds 1 when it holds. Six of each kind make up all twelve skins, so none is
    // left without a way.
    coins += way == GameSkinManager::SkinUnlockWayCoin;
    adverts += way == GameSkinManager::SkinUnlockWayAd;
    EXPECT_EQ(skins.GetSkinUnlockWay(id), way);
  }
  EXPECT_EQ(coins, 6);
  EXPECT_EQ(adverts, 6);
  // A relaunch must keep the stored ways and not draw them again.
  Restart();
  EXPECT_EQ(Ways(), ways);
}

TEST(GameSkinManagerInstallTest, TheWaysAreDrawnPerInstallation) {
  auto waysOfInstall = [](uint64_t seed) {
    deskdarts::testing::HarnessOptions options;
    options.seed = seed;
    // Local to the lambda, so every call is an installation with its own prefs and random seed.
    // The same seed must repeat the ways, and seeds 1 and 7 must differ.
    deskdarts::testing::Harness harness(std::move(options));
    RestartSkins();
    return StoredWays();
  };
  EXPECT_EQ(waysOfInstall(1), waysOfInstall(1));
  EXPECT_NE(waysOfInstall(1), waysOfInstall(7));
}

TEST_F(GameSkinManagerTest, FlagsAndSelectionUseTheDashedSkinKeys) {
  skins.UnlockSkin("3");
  skins.EnableSkin("3");
  skins.SetSkin("3");
  EXPECT_EQ(data().GetIntValue("GameDataManager.UnlockSkinPre-3", 0), 1);
  EXPECT_EQ(data().GetIntValue("GameDataManager.SkinStatusPre-3", 0), 1);
  EXPECT_EQ(data().GetStringValue("GameDataManager.CurrentSkin", "?"), "3");
  EXPECT_TRUE(skins.IsSkinUnlock("3"));
  EXPECT_TRUE(skins.IsSkinValid("3"));
  EXPECT_FALSE(skins.IsSkinUnlock("4"));
  EXPECT_FALSE(skins.IsSkinValid("4"));
  // Booleans read as true only for a stored 1.
  data().SetIntValue("GameDataManager.UnlockSkinPre-4", 2);
  EXPECT_FALSE(skins.IsSkinUnlock("4"));
  // The default dart.
  skins.SetSkin("");
  EXPECT_EQ(data().GetStringValue(Key::CurrentSkin), "");
}

TEST_F(GameSkinManagerTest, UnlockingTheUnlockingSkinChoosesTheNextLockedOne) {
  // Init has already picked a skin to work toward, with no levels finished.
  const std::string first = skins.GetUnlockingSkinId();
  EXPECT_NE(std::find(skins.SkinIds.begin(), skins.SkinIds.end(), first), skins.SkinIds.end());
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 0);
  skins.AddUnlockingSkinFinishLevels(1);
  skins.AddUnlockingSkinFinishLevels(2);
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 3);

  // Unlocking the skin in progress picks another locked one and takes the finished levels from 3
  // back to 0.
  skins.UnlockSkin(first);
  const std::string second = skins.GetUnlockingSkinId();
  EXPECT_NE(second, first);
  EXPECT_FALSE(skins.IsSkinUnlock(second));
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 0);
  // The number of levels needed depends on how many skins are unlocked: 3 with none, 5 after the
  // first.
  EXPECT_EQ(skins.UnlockSkinLevels(), 5);

  // Another skin does not move the progress.
  const Ids locked = skins.GetLockSkinIds();
  // The skin in progress is itself locked and may come first in the list, in which case the second
  // entry is taken.
  const std::string other = locked[0] != second ? locked[0] : locked[1];
  skins.AddUnlockingSkinFinishLevels(2);
  skins.UnlockSkin(other);
  EXPECT_EQ(skins.GetUnlockingSkinId(), second);
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 2);

  // A relaunch keeps the one being unlocked.
  Restart();
  EXPECT_EQ(skins.GetUnlockingSkinId(), second);
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 2);
}

TEST_F(GameSkinManagerTest, UnlockingTheLastLockedSkinLeavesNoneWithMinusOne) {
  // Each unlock moves the progress to another locked skin, so asking for the id anew in each round
  // gets through all twelve.
  for (int i = 0; i < 12; ++i) skins.UnlockSkin(skins.GetUnlockingSkinId());
  EXPECT_TRUE(skins.GetLockSkinIds().empty());
  EXPECT_EQ(skins.GetUnlockingSkinId(), "");
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), -1);
  Restart();
  EXPECT_EQ(skins.GetUnlockingSkinId(), "");
  EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), -1);
}

TEST_F(GameSkinManagerTest, ADamagedUnlockingSkinIsReplacedWithAnError) {
  std::vector<std::string> errors;
  auto previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  // Two kinds of damage: "99" is not a known id, while "5" is known but already unlocked.
  for (const char* stored : {"99", "5"}) {
    skins.UnlockSkin("5");  // "5" already unlocked
    data().SetStringValue(Key::UnlockingSkin, stored);
    data().SetIntValue(Key::UnlockingSkinFinishLevels, 4);
    // Emptied after the setup, so only what the restart reports is counted.
    errors.clear();
    Restart();
    const std::string now = skins.GetUnlockingSkinId();
    EXPECT_NE(now, stored);
    EXPECT_FALSE(skins.IsSkinUnlock(now)) << now;
    EXPECT_EQ(skins.GetUnlockingSkinFinishLevels(), 0);
    ASSERT_EQ(errors.size(), 1u);
    // Searches for the value within its quotes, so a stray digit 5 elsewhere in the message cannot
    // match.
    EXPECT_NE(errors[0].find(std::string("\"") + stored + "\""), std::string::npos) << errors[0];
  }
  engine::log::SetSink(std::move(previous));
}

}  // namespace
