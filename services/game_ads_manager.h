#pragma once
// The advert policy every screen uses: whether an interstitial is due, and showing an advert with the game
// paused (time scale 0) until its continuation comes. The continuation of an advert that is not loaded is
// never called, so callers test IsIADValid / IsRADValid first and take another path when it is false.
#include <cstdint>
#include <functional>
#include <string_view>

#include "services/ads_backend.h"

class GameAdsManager {
 public:
  static constexpr const char* Tag = "GameAdsManager:";

  static GameAdsManager& Instance();

  // True while an advert started here is on screen.
  bool WatchingAD = false;
  // Whole seconds since 1970-01-01 UTC when the last interstitial ended or the last rewarded video paid;
  // 0 at process start (kept in memory only).
  int64_t LastShowAdTime = 0;

  // False before the publisher SDK is ready; else whether an interstitial is loaded.
  bool IsIADValid();
  // False before the publisher SDK is ready; else whether a rewarded video is available.
  bool IsRADValid();
  // At least GameConfig::IADCDTime seconds since LastShowAdTime, and the level on screen is at least
  // GameConfig::IADStartLevel.
  bool ShouldShowIAD() const;

  // `placement` only reaches the log (interstitials use the empty one). `onContinueAction` runs once when
  // the advert is over; never when no interstitial is loaded.
  void ShowIAD(std::string_view placement, std::function<void()> onContinueAction);
  void OnShowIADFinish(const std::function<void()>& onContinueAction);
  // `onContinueAction` runs once with true when the reward was earned, false otherwise; never when no
  // rewarded video is available.
  void ShowRAD(std::string_view placement, std::function<void(bool success)> onContinueAction);
  void OnShowRADFinish(bool success, const std::function<void(bool)>& onContinueAction);
  // Only after the publisher SDK is ready. Nothing in the game calls it.
  void SetBADStatus(bool visiable);

  // The ad-mediation layer; null restores the one without adverts. Not owned.
  void SetBackend(AdsBackend* backend);

 private:
  GameAdsManager() = default;
  AdsBackend& Backend() { return backend_ != nullptr ? *backend_ : noAds_; }

  NoAdsBackend noAds_;
  AdsBackend* backend_ = nullptr;
};
