#pragma once
// Stand-in for the publisher SDK the game is published with. It starts when the game initialises it and
// reports ready a moment later (once per run, also when the remote configuration could not be read); it
// serves the remote configuration from a local JSON file, keeps level reports as JSON lines in the data
// folder, and draws its own screens over the game: the privacy settings (the player's choice of
// personalised adverts, kept in the store under "PublisherSdk.PersonalisedAds") and the cross-promotion
// panel. No server is contacted.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/analytics_log.h"
#include "sdk/remote_config.h"

namespace sdk {

struct PublisherSettings {
  // Seconds of real time from Initialize to the ready event.
  float readySeconds = 0.8f;
  // The remote configuration: this file when given (an error when it is missing), else
  // remote_config.json in the data folder when there is one.
  std::optional<std::filesystem::path> remoteConfigFile;
  // Where analytics.jsonl is kept; empty keeps reports in memory only.
  std::filesystem::path dataFolder;
};

class PublisherSdk {
 public:
  static constexpr const char* kPersonalisedAdsKey = "PublisherSdk.PersonalisedAds";
  static constexpr const char* kRemoteConfigFileName = "remote_config.json";
  // Object names of its screens, as a player (or a test) finds them.
  static constexpr const char* kPrivacyScreen = "PublisherPrivacySettings";
  static constexpr const char* kPersonalisedAdsToggle = "PersonalisedAdsToggle";
  static constexpr const char* kClosePrivacyButton = "ClosePrivacySettings";
  static constexpr const char* kCrossPromotionPanel = "PublisherCrossPromotion";
  static constexpr const char* kCloseCrossPromotionButton = "CloseCrossPromotion";

  static PublisherSdk& Instance();

  // Replaces the settings; takes effect at the next Initialize.
  void Configure(PublisherSettings settings);
  // Back to a fresh process: default settings, no listeners, not initialised.
  void Reset();

  // The ready event's listeners, called on the main thread in the order added.
  void AddReadyListener(std::function<void()> listener);
  // Starts the SDK: reads the remote configuration and opens the analytics file; ready follows after
  // readySeconds of Advance. A second call does nothing.
  void Initialize();
  // Every frame, on the main thread, while the SDK starts.
  void Advance(float realSeconds);
  bool Initialized() const { return initialized_; }
  bool Ready() const { return ready_; }

  // Remote configuration: the whole number under `key`, or `defaultValue`.
  int32_t GetRemoteConfigInt(std::string_view key, int32_t defaultValue);
  // How many values the game has read (a stored A/B group needs none).
  int RemoteReads() const { return remoteReads_; }

  // Level reports. The completion callback runs once the report is kept; the name is optional.
  void LevelStarted(int32_t level);
  void LevelCompleted(int32_t level, const std::function<void()>& onDone, std::string_view name = {});
  void LevelFailed(int32_t level, const std::function<void()>& onDone, std::string_view name = {});
  uint64_t Reports() const { return analytics_.Written(); }

  // Opens the privacy settings screen in the running engine's current scene; a second call while it is open
  // does nothing.
  void ShowPrivacySettings();
  // True unless the player turned personalised adverts off.
  bool PersonalisedAds() const;
  // Opens the panel of the publisher's other games (the cross-promotion view's tap).
  void ShowCrossPromotion();

 private:
  PublisherSdk() = default;
  void Report(std::string_view event, int32_t level, std::string_view name);

  PublisherSettings settings_;
  std::vector<std::function<void()>> readyListeners_;
  RemoteConfig remote_;
  AnalyticsLog analytics_;
  bool initialized_ = false;
  bool ready_ = false;
  float untilReady_ = 0.0f;
  int remoteReads_ = 0;
};

}  // namespace sdk
