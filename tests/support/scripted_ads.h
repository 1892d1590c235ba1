#pragma once
// An advert layer the test controls: which adverts are loaded, and when a shown one ends and how. Install it
// with GameAdsManager::Instance().SetBackend(&ads) and GameConfig::InitedSDK = true.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "services/ads_backend.h"

namespace deskdarts::testing {

class ScriptedAds final : public AdsBackend {
 public:
  bool interstitialLoaded = false;
  bool rewardedLoaded = false;
  std::string lastPlacement;
  int rewardedShows = 0;

  bool IsIADValid() override { return interstitialLoaded; }
  bool IsRADValid() override { return rewardedLoaded; }
  void ShowIAD(std::function<void()> onFinish) override { interstitial_ = std::move(onFinish); }
  void ShowRAD(std::string_view placement, std::function<void(bool)> onFinish) override {
    lastPlacement = std::string(placement);
    ++rewardedShows;
    rewarded_ = std::move(onFinish);
  }
  void SetBADVisiable(bool) override {}

  bool InterstitialShowing() const { return static_cast<bool>(interstitial_); }
  bool RewardedShowing() const { return static_cast<bool>(rewarded_); }
  void CloseInterstitial() { std::exchange(interstitial_, nullptr)(); }
  // Watched to the end (true) or closed early (false).
  void FinishRewarded(bool watched) { std::exchange(rewarded_, nullptr)(watched); }

 private:
  std::function<void()> interstitial_;
  std::function<void(bool)> rewarded_;
};

}  // namespace deskdarts::testing
