#pragma once
// Stand-in for the ad-mediation SDK: a banner, interstitials and rewarded videos that load after a delay and
// fail now and then, shown over the game as the real SDK's adverts are (a strip at the bottom, a full-screen
// advert with a countdown and a close button). No advert network is contacted.
//
// Events come from the SDK's own thread, as a real SDK's do. The stand-in's clock is the game's frame: the
// main thread calls Advance every frame, and events that fall due are raised on the SDK thread while Advance
// waits for them, so a run with the same seed and frames repeats exactly, and the handlers that act where
// an event arrives never run beside the game's own frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/game_object.h"
#include "engine/random.h"

namespace sdk {

// Whether loads succeed: never, always, or now and then (a seeded share of them fails).
enum class AdFill { Never, Always, Flaky };

struct AdMediationSettings {
  AdFill fill = AdFill::Flaky;
  uint64_t seed = 1;
  // Seconds of real time.
  float loadSeconds = 1.5f;
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 10.0f;
  // Flaky fill: the share of loads that fail, and of shows that fail at once.
  float loadFailRate = 0.3f;
  float showFailRate = 0.05f;
  // The share of rewards that come after their video's closed event rather than before it, and how late
  // (the SDK promises at most 0.25 s).
  float lateRewardShare = 0.5f;
  float lateRewardSeconds = 0.1f;
  // Events from a thread of the SDK's own. Off where the platform starts no threads (a browser's page): they
  // are then raised on the thread that calls Advance, at the same moments and in the same order.
  bool ownThread = true;
};

class AdMediation {
 public:
  // The subscriptions, one handler each; called on the SDK's thread. Set them before adverts run.
  struct Events {
    std::function<void()> bannerLoaded;
    std::function<void(const std::string& error)> bannerLoadFailed;
    std::function<void()> interstitialReady;
    std::function<void(const std::string& error)> interstitialLoadFailed;
    std::function<void(const std::string& error)> interstitialShowFailed;
    std::function<void()> interstitialClosed;
    std::function<void()> rewardedClosed;
    std::function<void(const std::string& placement)> rewardedRewarded;
    std::function<void(const std::string& error)> rewardedShowFailed;
    std::function<void(bool available)> rewardedAvailabilityChanged;
  };

  // Object names of what the stand-in shows, as a player (or a test) finds them.
  static constexpr const char* kBanner = "AdvertBanner";
  static constexpr const char* kOverlay = "AdvertOverlay";
  static constexpr const char* kCloseButton = "AdvertCloseButton";

  static AdMediation& Instance();
  ~AdMediation();

  // Replaces the settings and forgets every loaded or shown advert (the subscriptions stay).
  void Configure(const AdMediationSettings& settings);
  // Back to a fresh process: default settings, nothing loaded, no subscriptions.
  void Reset();
  const AdMediationSettings& Settings() const { return settings_; }

  Events events;

  // Calls of the SDK (main thread).
  void LoadBanner();
  void DisplayBanner();
  void HideBanner();
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo(std::string_view placement);
  // True while a full-screen advert is on screen.
  bool Showing() const { return show_.kind != ShowKind::None; }

  // Every frame, on the main thread: `realSeconds` of the stand-in's clock pass.
  void Advance(float realSeconds);

 private:
  enum class ShowKind { None, Interstitial, Rewarded };
  struct Show {
    ShowKind kind = ShowKind::None;
    std::string placement;
    float remaining = 0.0f;
    engine::ObjectId overlay = 0;
    bool closedEarly = false;
    bool failed = false;
  };
  // A load in progress: seconds left, < 0 when none.
  struct Load {
    float remaining = -1.0f;
  };

  AdMediation();
  // Runs `event` on the SDK's thread and waits until it has returned.
  void Raise(std::function<void()> event);
  void Worker();
  bool LoadSucceeds();
  bool ShowFails();
  void StartShow(ShowKind kind, std::string_view placement);
  void EndShow();
  void MakeOverlay();
  void UpdateOverlay();
  void MakeBanner();

  AdMediationSettings settings_;
  engine::Random random_;
  Load banner_, interstitial_, rewarded_;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  engine::ObjectId bannerObject_ = 0;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool rewardedStarted_ = false;
  Show show_;
  // A reward that follows its closed event: seconds left (< 0 when none) and its placement.
  float lateRewardIn_ = -1.0f;
  std::string lateRewardPlacement_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> pending_;
  bool running_ = false;
  bool stopping_ = false;
  uint64_t raised_ = 0;
  uint64_t delivered_ = 0;
  std::thread thread_;
};

// "never", "always" or "flaky"; none for anything else.
std::optional<AdFill> ParseAdFill(std::string_view text);

}  // namespace sdk
