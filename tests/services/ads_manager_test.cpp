// The advert wrapper over the ad-mediation stand-in, whose events come from the stand-in's own thread: the
// life cycles of the banner, the interstitial and the rewarded video, the retries, and the main-thread set.
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/game_config.h"
#include "engine/log.h"
#include "sdk/ad_mediation.h"
#include "services/game_ads_manager.h"
#include "tests/support/harness.h"

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest()
      : previousSink_(engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
          (level == engine::LogLevel::Error ? errors : lines).emplace_back(text);
        })) {
    settings.fill = sdk::AdFill::Always;
    settings.loadSeconds = 1.0f;
    settings.interstitialSeconds = 5.0f;
    settings.rewardedSeconds = 10.0f;
    settings.lateRewardShare = 0.0f;
  }
  ~AdsManagerTest() override { engine::log::SetSink(std::move(previousSink_)); }

  // The wrapper over a stand-in with `settings`, every kind of advert started.
  AdsManager& Start() {
    sdk::AdMediation::Instance().Configure(settings);
    AdsManager& ads = AdsManager::Instance();
    ads.InitBAD();
    ads.InitIAD();
    ads.InitRAD();
    return ads;
  }
  // A fresh launch for the next case of a table.
  void Relaunch() {
    deskdarts::testing::Relaunch(harness_);
    lines.clear();
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
  void CloseAdvert() { harness_->TapButton(sdk::AdMediation::kCloseButton); }

  sdk::AdMediationSettings settings;
  std::unique_ptr<deskdarts::testing::Harness> harness_ = std::make_unique<deskdarts::testing::Harness>();
  deskdarts::testing::Harness& harness = *harness_;
  std::vector<std::string> lines, errors;

 private:
  engine::log::Sink previousSink_;
};

TEST_F(AdsManagerTest, FailedLoadsAreRetriedEightSecondsOfRealTimeLater) {
  settings.fill = sdk::AdFill::Never;
  Start();
  // Real time: the retries go on while the game stands still.
  harness.engine().time().timeScale = 0.0f;
  harness.StepSeconds(1.2f);
  EXPECT_EQ(Count("AdsManager InterstitialAdLoadFailedEvent no fill"), 1);
  EXPECT_EQ(Count("AdsManager BannerAdLoadFailedEvent no fill"), 1);
  harness.StepSeconds(7.6f);
  EXPECT_EQ(Count("AdsManager LoadIAD"), 1);
  EXPECT_EQ(Count("AdsManager LoadBAD"), 1);
  harness.StepSeconds(0.4f);
  EXPECT_EQ(Count("AdsManager LoadIAD"), 2);
  EXPECT_EQ(Count("AdsManager LoadBAD"), 2);
  harness.StepSeconds(18.0f);
  EXPECT_EQ(Count("AdsManager LoadIAD"), 4) << "for ever, one retry per failure";
  EXPECT_FALSE(AdsManager::Instance().IsIADValid());
  EXPECT_FALSE(AdsManager::Instance().IsBADValid());
}

// Where the platform starts no threads (a browser's page) the stand-in raises its events on the game's own
// thread: the same events at the same moments as from a thread of its own.
TEST_F(AdsManagerTest, WithoutAThreadOfItsOwnTheStandInRaisesTheSameEventsOnTheGamesThread) {
  settings.fill = sdk::AdFill::Flaky;
  settings.seed = 7;
  std::vector<std::string> seen[2];
  for (const bool ownThread : {true, false}) {
    settings.ownThread = ownThread;
    Start();
    auto& events = sdk::AdMediation::Instance().events;
    std::vector<std::thread::id> threads;
    const auto note = [&threads](auto handler) {
      return [&threads, handler](auto&&... args) {
        threads.push_back(std::this_thread::get_id());
        if (handler) handler(args...);
      };
    };
    events.bannerLoaded = note(events.bannerLoaded);
    events.interstitialReady = note(events.interstitialReady);
    events.interstitialLoadFailed = note(events.interstitialLoadFailed);
    harness_->StepSeconds(40.0f);
    ASSERT_FALSE(threads.empty());
    for (const std::thread::id id : threads) EXPECT_EQ(id == std::this_thread::get_id(), !ownThread) << ownThread;
    seen[ownThread ? 0 : 1] = lines;
    Relaunch();
  }
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(AdsManagerTest, TheBannerIsShownOnItsFirstLoadOnly) {
  AdsManager& ads = Start();
  // Before any banner has loaded, hiding it changes nothing.
  ads.SetBADVisiable(false);
  EXPECT_FALSE(ads.BADVisiable);
  harness.StepSeconds(1.2f);
  ads.LoadBAD();
  harness.StepSeconds(1.2f);
  EXPECT_EQ(ads.BADLoadedCount, 2);
  EXPECT_TRUE(ads.BADVisiable);
  EXPECT_EQ(Count("AdsManager SetBADVisiable True 1"), 1);
  EXPECT_EQ(Count("AdsManager SetBADVisiable True 2"), 0) << "already visible: not displayed again";
  EXPECT_NE(harness.engine().FindByName(sdk::AdMediation::kBanner), nullptr);
  ads.SetBADVisiable(false);
  EXPECT_EQ(harness.engine().FindByName(sdk::AdMediation::kBanner), nullptr);
}

TEST_F(AdsManagerTest, AnInterstitialEndsInOneContinuationHoweverItEnds) {
  struct Case {
    const char* name;
    bool loaded;        // shown with an interstitial ready (else the show fails)
    bool closeEarly;    // the player closes it before its countdown
    bool secondShow;    // a second show while the first is up
  };
  const Case cases[] = {
      {"watched", true, false, false},
      {"closed early", true, true, false},
      {"show failed", false, false, false},
      {"shown again while up", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    deskdarts::testing::Harness& harness = *harness_;
    AdsManager& ads = Start();
    if (c.loaded) harness.StepSeconds(1.2f);
    ASSERT_EQ(ads.IsIADValid(), c.loaded);
    std::vector<int> continued;
    ads.ShowIAD([&] { continued.push_back(1); });
    if (c.secondShow) ads.ShowIAD([&] { continued.push_back(2); });
    if (c.closeEarly) {
      harness.Step(2);
      CloseAdvert();
    }
    harness.StepSeconds(6.0f);
    // A second show replaces the first's continuation, which then never comes.
    EXPECT_EQ(continued, std::vector<int>{c.secondShow ? 2 : 1});
    EXPECT_EQ(harness.engine().FindByName(sdk::AdMediation::kOverlay), nullptr);
    // Every end loads the next interstitial at once.
    EXPECT_EQ(Count("AdsManager LoadIAD"), 2 + (c.secondShow ? 1 : 0));
    EXPECT_EQ(ads.WaitingSteps(), 0u);
  }
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool closeEarly;
    float lateRewardShare;
    float lateRewardSeconds;
    bool paidBefore;  // an earlier video of the run granted its reward
    bool reward;
  };
  const Case cases[] = {
      {"watched, rewarded before its close", false, 0.0f, 0.1f, false, true},
      {"watched, rewarded 0.1 s after its close", false, 1.0f, 0.1f, false, true},
      {"watched, rewarded too late", false, 1.0f, 0.4f, false, false},
      {"closed early", true, 0.0f, 0.1f, false, false},
      {"closed early after a paid one", true, 0.0f, 0.1f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    deskdarts::testing::Harness& harness = *harness_;
    settings.lateRewardShare = c.lateRewardShare;
    settings.lateRewardSeconds = c.lateRewardSeconds;
    AdsManager& ads = Start();
    harness.StepSeconds(1.2f);
    if (c.paidBefore) {
      bool paid = false;
      ads.ShowRAD("Shop_Money", [&](bool reward) { paid = reward; });
      harness.StepSeconds(11.0f);
      ASSERT_TRUE(paid);
      harness.StepSeconds(1.2f);
    }
    ASSERT_TRUE(ads.IsRADValid());
    std::vector<bool> results;
    ads.ShowRAD("Booster_Item", [&](bool reward) { results.push_back(reward); });
    if (c.closeEarly) {
      harness.StepSeconds(3.0f);
      CloseAdvert();
    }
    harness.StepSeconds(11.0f);
    EXPECT_EQ(results, std::vector<bool>{c.reward});
  }
}

TEST_F(AdsManagerTest, AFailedRewardedShowReportsNoReward) {
  AdsManager& ads = Start();
  std::vector<bool> results;
  ads.ShowRAD("Skip_Level", [&](bool reward) { results.push_back(reward); });
  harness.Step(30);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(Count("AdsManager RewardedVideoAdShowFailedEvent no rewarded video to show"), 1);
}

TEST_F(AdsManagerTest, TheGamePausesWhileAnAdvertShowsAndTheContinuationComesOnTheMainThread) {
  AdsManager& ads = Start();
  GameConfig::InitedSDK = true;
  GameAdsManager& game = GameAdsManager::Instance();
  game.SetBackend(&ads);
  harness.StepSeconds(1.2f);
  bool paid = false;
  const int64_t shownAt = harness.engine().clock().NowUtcMs() / 1000;
  game.ShowRAD("Shop_Skin", [&](bool success) { paid = success; });
  EXPECT_EQ(harness.engine().time().timeScale, 0.0f);
  harness.StepSeconds(9.0f);
  EXPECT_TRUE(game.WatchingAD);
  harness.StepSeconds(2.0f);
  EXPECT_TRUE(paid);
  EXPECT_FALSE(game.WatchingAD);
  EXPECT_EQ(harness.engine().time().timeScale, 1.0f);
  // The cool-down counts from the reward, ten seconds of video later.
  EXPECT_GE(game.LastShowAdTime, shownAt + 10);
  EXPECT_LE(game.LastShowAdTime, harness.engine().clock().NowUtcMs() / 1000);
}

TEST_F(AdsManagerTest, TheMainThreadSetHoldsEachStepOnceAndAFailingStepStopsNoOther) {
  AdsManager& ads = AdsManager::Instance();
  const char owner = 0, first = 0, second = 0;
  std::vector<std::string> ran;
  ads.RunOnMainThread({&owner, &first, [&] { ran.push_back("first"); }});
  ads.RunOnMainThread({&owner, &first, [&] { ran.push_back("first again"); }});
  ads.RunOnMainThread({&owner, &second, [&] { throw std::runtime_error("broken step"); }});
  // Closures without an owner are never equal to another step.
  ads.RunOnMainThread({nullptr, nullptr, [&] { ran.push_back("closure"); }});
  ads.RunOnMainThread({nullptr, nullptr, [&] { ran.push_back("closure"); }});
  EXPECT_EQ(ads.WaitingSteps(), 4u);
  // Drained every frame, also while the game stands still.
  harness.engine().time().timeScale = 0.0f;
  harness.Step();
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"closure", "closure", "first"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken step"), std::string::npos) << errors[0];
  EXPECT_EQ(ads.WaitingSteps(), 0u);
}

}  // namespace
