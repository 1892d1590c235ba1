// The advert wrapper's main-thread set under threads: steps added from the ad-mediation stand-in's own
// thread and from other threads at once, drained by the frames. Run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "sdk/ad_mediation.h"
#include "services/ads_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drops log output for the length of a test, because the sink is process-wide and several threads
// work at once. The members are declared in the order they are needed: the silent sink is in place
// before the engine is constructed, and the old one is kept so the destructor can put it back.
class MainThreadQueueTest : public ::testing::Test {
 protected:
  MainThreadQueueTest()
      : previousSink_(engine::log::SetSink([](engine::LogLevel, std::string_view) {})),
        engine_(engine::Engine::Options{nullptr, 1, {}}) {}
  ~MainThreadQueueTest() override { engine::log::SetSink(std::move(previousSink_)); }

  engine::log::Sink previousSink_;
  engine::Engine engine_;
};

TEST_F(MainThreadQueueTest, StepsFromManyThreadsEachRunOnceOnTheMainThread) {
  AdsManager& ads = AdsManager::Instance();
  constexpr int kThreads = 4, kStepsEach = 500;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> ran{0}, offMain{0};
  std::atomic<bool> producing{true};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&] {
      for (int i = 0; i < kStepsEach; ++i) {
        // The step captures the test's locals by reference, so all of them must have run before
        // the test returns.
        ads.RunOnMainThread({nullptr, nullptr, [&] {
                               if (std::this_thread::get_id() != mainThread) ++offMain;
                               ++ran;
                             }});
        if (i % 50 == 0) std::this_thread::yield();
      }
    });
  // The joins need a thread of their own because the main thread has to keep ticking while steps
  // arrive. The flag drops only after the last join, so no step can be added once the loop has
  // seen it.
  std::thread stopper([&] {
    for (std::thread& p : producers) p.join();
    producing = false;
  });
  while (producing) engine_.Tick(kFrame);
  stopper.join();
  // Steps added after the loop's last drain are still waiting here; this frame runs them, which
  // makes the total exactly 4 * 500 = 2000.
  engine_.Tick(kFrame);
  EXPECT_EQ(ran, kThreads * kStepsEach);
  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(ads.WaitingSteps(), 0u);
}

TEST_F(MainThreadQueueTest, AdvertsWhoseEventsComeFromTheStandInsThreadFinishOnTheMainThread) {
  sdk::AdMediationSettings settings;
  settings.fill = sdk::AdFill::Flaky;
  settings.seed = 5;
  settings.loadSeconds = 0.2f;
  settings.interstitialSeconds = 0.5f;
  settings.rewardedSeconds = 0.5f;
  sdk::AdMediation::Instance().Configure(settings);
  AdsManager& ads = AdsManager::Instance();
  ads.InitBAD();
  ads.InitIAD();
  ads.InitRAD();
  const std::thread::id mainThread = std::this_thread::get_id();
  // Plain ints, unlike the atomics above, because the advert callbacks are expected on the main
  // thread only.
  int shown = 0, finished = 0, offMain = 0;
  const auto onMain = [&] {
    ++finished;
    if (std::this_thread::get_id() != mainThread) ++offMain;
  };
  // Meanwhile another thread keeps adding steps of its own.
  std::atomic<bool> running{true};
  std::atomic<int> extra{0};
  std::thread other([&] {
    while (running) {
      ads.RunOnMainThread({nullptr, nullptr, [&] { ++extra; }});
      std::this_thread::yield();
    }
  });
  // 1800 frames are 30 s with a request every 60 frames: 30 in all, interstitials on even seconds
  // and rewarded adverts on odd ones. The last comes at frame 1740, which leaves a second for its
  // 0.5 s advert to end.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (frame % 60 == 0) {
      ++shown;
      if ((frame / 60) % 2 == 0)
        ads.ShowIAD(onMain);
      else
        ads.ShowRAD("Booster_Item", [&](bool) { onMain(); });
    }
    engine_.Tick(kFrame);
  }
  // Stop, join, then tick: the other thread's last steps are drained while the counter they refer
  // to still exists.
  running = false;
  other.join();
  engine_.Tick(kFrame);
  // Requests are counted, not adverts seen, so a request that finds nothing to show must call back
  // too.
  EXPECT_EQ(finished, shown);
  EXPECT_EQ(offMain, 0);
  EXPECT_GT(extra.load(), 0);
  EXPECT_GT(ads.BADLoadedCount, 0);
}

}  // namespace
