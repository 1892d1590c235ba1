/*
 * Checks how GameAdsManager pauses the game, hands out continuations and keeps the cool-down
 * between adverts, and then the helper that shows an interstitial to an idle player. The fake
 * advert layer shows nothing: it stores the finish function it is given, and the test runs that
 * function when the advert should end. Until then the time scale is 0. A show gets through only
 * with a backend set and GameConfig::InitedSDK true, so the tests arrange both first.
 */
#include "services/game_ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/message_system_events.h"
#include "engine/log.h"
#include "services/no_touch_interstitial_helper.h"
#include "tests/support/harness.h"

namespace {

// An advert layer with one interstitial and one rewarded video loaded; the test decides when they end.
class LoadedAdsBackend : public AdsBackend {
 public:
  bool IsIADValid() override { return true; }
  bool IsRADValid() override { return true; }
  void ShowIAD(std::function<void()> onFinish) override { iadFinish = std::move(onFinish); }
  void ShowRAD(std::string_view placement, std::function<void(bool)> onFinish) override {
    radPlacement = placement;
    radFinish = std::move(onFinish);
  }
  void SetBADVisiable(bool) override {}

  // Null until an interstitial is asked for, which is how the tests see that none was shown.
  // Running it does not clear it.
  std::function<void()> iadFinish;
  std::function<void(bool)> radFinish;
  std::string radPlacement;
};

class GameAdsManagerTest : public ::testing::Test {
 protected:
  // The sink keeps lines of every level, and `lines` is declared before previousSink_ so that it
  // exists when the sink is installed.
  GameAdsManagerTest()
      : previousSink_(
            engine::log::SetSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); })) {
    GameConfig::InitedSDK = true;
    // At level 3 an interstitial can be due, while at level 0 it is not, as the cool-down test
    // shows.
    CurrentLevelData::Instance().CurrentLevelIndex = 3;
  }
  ~GameAdsManagerTest() override { engine::log::SetSink(std::move(previousSink_)); }
  float timeScale() { return harness.engine().time().timeScale; }
  int64_t nowSeconds() { return harness.engine().clock().NowUtcMs() / 1000; }

  // Declared first, so the engine is built before the other members and destroyed after them.
  deskdarts::testing::Harness harness;
  GameAdsManager& ads = GameAdsManager::Instance();
  LoadedAdsBackend loaded;
  std::vector<std::string> lines;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(GameAdsManagerTest, WithoutALoadedAdvertNothingShowsAndTheContinuationNeverComes) {
  int continued = 0;
  // The first pass has a loaded advert but no ready SDK, the second a ready SDK but no backend;
  // either lack is enough to stop a show.
  for (bool sdkReady : {false, true}) {
    GameConfig::InitedSDK = sdkReady;
    // Before the SDK is ready even a loaded advert does not count.
    ads.SetBackend(sdkReady ? nullptr : &loaded);
    EXPECT_FALSE(ads.IsIADValid());
    EXPECT_FALSE(ads.IsRADValid());
    lines.clear();
    ads.ShowIAD("", [&] { ++continued; });
    ads.ShowRAD("Shop_Skin", [&](bool) { ++continued; });
    harness.Step(3);
    // The request is logged even though nothing shows. The empty placement leaves the space at the
    // end of the first line.
    EXPECT_EQ(lines, (std::vector<std::string>{"GameAdsManager:ShowIAD ", "GameAdsManager:ShowRAD Shop_Skin"}));
    EXPECT_FALSE(ads.WatchingAD);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(loaded.iadFinish, nullptr);
  }
  EXPECT_EQ(continued, 0);
}

TEST_F(GameAdsManagerTest, AnInterstitialPausesTheGameAndContinuesOnce) {
  ads.SetBackend(&loaded);
  int continued = 0;
  ads.ShowIAD("", [&] { ++continued; });
  EXPECT_TRUE(ads.WatchingAD);
  EXPECT_EQ(timeScale(), 0.0f);
  ASSERT_NE(loaded.iadFinish, nullptr);

  // The clock runs on while the game is paused, so a cool-down counted from the show would be four
  // seconds behind the one expected below.
  harness.StepSeconds(4.0f);
  // Copied before the first run, so the same function can be run twice whatever happens to the
  // stored one.
  auto finish = loaded.iadFinish;
  loaded.iadFinish();
  finish();  // a second finish of the same advert
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(ads.WatchingAD);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(ads.LastShowAdTime, nowSeconds());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameAdsManager:OnShowIADFinish"), 1);
}

TEST_F(GameAdsManagerTest, ARewardedVideoReportsItsRewardOnceAndOnlyAPaidOneCountsForTheCoolDown) {
  ads.SetBackend(&loaded);
  for (bool reward : {false, true}) {
    // A marker value: an unpaid video has to leave it as it is.
    ads.LastShowAdTime = 5;
    std::vector<bool> results;
    ads.ShowRAD("Booster_Item", [&](bool success) { results.push_back(success); });
    EXPECT_EQ(loaded.radPlacement, "Booster_Item");
    EXPECT_EQ(timeScale(), 0.0f);
    auto finish = loaded.radFinish;
    finish(reward);
    // The second finish carries the opposite answer, so a repeated report would show up as a
    // second, different entry.
    finish(!reward);
    EXPECT_EQ(results, std::vector<bool>{reward});
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ads.WatchingAD);
    EXPECT_EQ(ads.LastShowAdTime, reward ? nowSeconds() : 5);
  }
}

TEST_F(GameAdsManagerTest, AnInterstitialIsDueAfterTheCoolDownFromTheStartLevel) {
  struct Case {
    int64_t secondsSinceLast;
    int level;
    bool due;
  };
  // The cool-down is 20 seconds inclusive: 19 is too early and 20 is due. At level 0 even 500
  // seconds do not help.
  for (const Case& c : {Case{19, 3, false}, Case{20, 3, true}, Case{500, 3, true}, Case{500, 0, false}}) {
    ads.LastShowAdTime = nowSeconds() - c.secondsSinceLast;
    CurrentLevelData::Instance().CurrentLevelIndex = c.level;
    EXPECT_EQ(ads.ShouldShowIAD(), c.due) << c.secondsSinceLast << " s, level " << c.level;
  }
  // LastShowAdTime is 0 at process start: the first one is due at once.
  ads.LastShowAdTime = 0;
  // Level 1 is already allowed, so the limit lies between it and the level 0 refused above.
  CurrentLevelData::Instance().CurrentLevelIndex = 1;
  EXPECT_TRUE(ads.ShouldShowIAD());
}

class NoTouchInterstitialHelperTest : public GameAdsManagerTest {
 protected:
  NoTouchInterstitialHelperTest() {
    // The backend is in place before the helper exists, so the helper's first frame already finds
    // a loaded advert.
    ads.SetBackend(&loaded);
    helper = &harness.engine().CreateObject("NoTouchInterstitialHelper").AddComponent<NoTouchInterstitialHelper>();
  }
  NoTouchInterstitialHelper* helper = nullptr;
};

TEST_F(NoTouchInterstitialHelperTest, SevenUntouchedSecondsShowTheIdleInterstitialAndATouchRestartsTheCount) {
  harness.StepSeconds(6.0f);
  harness.TouchDown({100, 100});
  harness.TouchUp({100, 100});
  // 12.5 seconds have passed in all but only 6.5 since the touch, so nothing shows. One more
  // second makes 7.5 and passes the limit of seven.
  harness.StepSeconds(6.5f);
  EXPECT_EQ(loaded.iadFinish, nullptr);
  harness.StepSeconds(1.0f);
  ASSERT_NE(loaded.iadFinish, nullptr);
  EXPECT_TRUE(helper->ShowingIAD);
  loaded.iadFinish();
  EXPECT_FALSE(helper->ShowingIAD);
  // The end of the advert restarts the idle count, so the next one does not follow at once.
  EXPECT_EQ(helper->Timer, nowSeconds());
}

TEST_F(NoTouchInterstitialHelperTest, TheTapToStartRemovesIt) {
  EXPECT_EQ(NoTouchInterstitialHelper::Instance, helper);
  EventManager::Instance().Notify(MessageSystemEvents::Game::TapToStart);
  harness.Step();
  // The static Instance is checked because `helper` may no longer point to a live component.
  EXPECT_EQ(NoTouchInterstitialHelper::Instance, nullptr);
  // Well past the seven idle seconds, so a helper that was still counting would have asked for an
  // advert.
  harness.StepSeconds(10.0f);
  EXPECT_EQ(loaded.iadFinish, nullptr);
}

}  // namespace
