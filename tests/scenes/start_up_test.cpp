// A launch as the game makes it: the first scene, the "SDK" scene until the publisher SDK is ready, then
// "Game"; the A/B group fetched once per install and applied at every launch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_config.h"
#include "core/game_data_ab_test_key.h"
#include "core/game_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/scenes.h"
#include "sdk/publisher_sdk.h"
#include "services/ads_manager.h"
#include "services/game_ads_manager.h"
#include "tests/support/harness.h"
#include "tests/support/temp_folder.h"
#include "ui/no_internet_dialog.h"

namespace {

using Key = GameDataManager::AbTestDataKey;

// Each test gets a fresh harness and its own configuration folder, and collects the log lines
// about the A/B group in `lines`. A test that needs a stored group writes it before `Launch`,
// because the group is read and applied during the launch.
class StartUpTest : public ::testing::Test {
 protected:
  // SetSink hands back the sink it replaces, which is kept for the destructor. `lines` is declared
  // before `previousSink_`, so it already exists when the new sink can first write to it.
  StartUpTest()
      : previousSink_(engine::log::SetSink([this](engine::LogLevel, std::string_view text) {
          // rfind with position 0 matches only at the start of the text, so other log output
          // cannot disturb the exact comparisons of `lines`.
          if (text.rfind("ABTest", 0) == 0) lines.emplace_back(text);
        })) {}
  // Restored in the body, before any member is destroyed: the harness outlives `lines`, and its
  // teardown must not log into a dead vector.
  ~StartUpTest() override { engine::log::SetSink(std::move(previousSink_)); }

  // Launches with the remote configuration `remote` and returns the scenes it went through until "Game".
  std::vector<std::string> Launch(const std::string& remote) {
    sdk::PublisherSettings settings;
    settings.remoteConfigFile = folder.Write("remote.json", remote);
    // The SDK has to know the configuration file before the first scene loads.
    sdk::PublisherSdk::Instance().Configure(settings);
    harness_->LoadScene(scenes::FirstScene());
    std::vector<std::string> scenes{harness_->engine().scenes().ActiveScene()};
    // A scene is added only when the active one changes. If "Game" is not reached within 300
    // steps, the list simply ends at the last scene seen, so callers check its contents.
    harness_->StepUntil([&] {
      const std::string& active = harness_->engine().scenes().ActiveScene();
      if (active != scenes.back()) scenes.push_back(active);
      return active == "Game";
    }, 60 * 5);
    return scenes;
  }
  void Relaunch() { deskdarts::testing::Relaunch(harness_); }
  // The fallback -1 tells an install with no stored group from one in group 0.
  int StoredGroup() { return GameDataManager::Instance().GetIntValue(Key::MixDHCN, -1); }

  std::unique_ptr<deskdarts::testing::Harness> harness_ = std::make_unique<deskdarts::testing::Harness>();
  deskdarts::testing::TempFolder folder{"start-up"};
  std::vector<std::string> lines;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(StartUpTest, TheFirstLaunchFetchesTheGroupAndGoesThroughTheSdkSceneToTheGame) {
  EXPECT_FALSE(GameConfig::InitedSDK);
  EXPECT_EQ(Launch(R"({"MixDHCN": 2})"), (std::vector<std::string>{"Main", "SDK", "Game"}));
  EXPECT_TRUE(GameConfig::InitedSDK);
  EXPECT_EQ(StoredGroup(), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"ABTest MixDHCN LocalValue:-1", "ABTest MixDHCN value:2"}));
  EXPECT_TRUE(AdsManager::Exists());
  EXPECT_EQ(sdk::PublisherSdk::Instance().RemoteReads(), 1);
}

// The stored 3 and the remote 2 differ, so the result shows which one won.
TEST_F(StartUpTest, AStoredGroupIsKeptWithoutAskingTheRemoteConfiguration) {
  GameDataManager::Instance().SetIntValue(Key::MixDHCN, 3);
  Launch(R"({"MixDHCN": 2})");
  EXPECT_EQ(StoredGroup(), 3);
  EXPECT_EQ(lines, std::vector<std::string>{"ABTest MixDHCN LocalValue:3"});
  EXPECT_EQ(sdk::PublisherSdk::Instance().RemoteReads(), 0);
}

TEST_F(StartUpTest, AnUnreadableConfigurationStoresTheDefaultGroup) {
  Launch("{not json");
  EXPECT_EQ(StoredGroup(), 0);
  EXPECT_EQ(lines.back(), "ABTest MixDHCN value:0");
}

TEST_F(StartUpTest, EachGroupChangesItsOneSettingForTheRun) {
  struct Case {
    int group;
    bool watcher, challenges;
    float offsetFloor;
  };
  // Taken from a default-constructed value, not from GameConfig, which an earlier case may have
  // changed.
  const float floor = GameConfigValues{}.ThrowOffsetMaxRangeX;
  // Group 7 has no setting of its own and must behave like group 0.
  for (const Case& c : {Case{0, false, false, floor}, Case{1, true, false, floor}, Case{2, false, true, floor},
                        Case{3, false, false, 0.0f}, Case{7, false, false, floor}}) {
    SCOPED_TRACE(c.group);
    Relaunch();
    GameDataManager::Instance().SetIntValue(Key::MixDHCN, c.group);
    EXPECT_EQ(Launch("{}").back(), "Game");
    harness_->Step(2);
    // The watcher keeps itself across the load into the game.
    EXPECT_EQ(harness_->engine().FindComponent<NoInternetDialog>() != nullptr, c.watcher);
    EXPECT_EQ(GameConfig::EnableChallengeMode, c.challenges);
    EXPECT_EQ(GameConfig::ThrowOffsetMaxRangeX, c.offsetFloor);
  }
}

}  // namespace
