#pragma once
// What the advert policy needs from the ad-mediation layer. Until that layer is built the game runs with
// NoAdsBackend, which never has an advert loaded; a backend calls each finish callback once.
#include <functional>
#include <string_view>

class AdsBackend {
 public:
  virtual ~AdsBackend() = default;

  virtual bool IsIADValid() = 0;
  virtual bool IsRADValid() = 0;
  // Shows the loaded interstitial; `onFinish` runs once when it is closed or fails to show.
  virtual void ShowIAD(std::function<void()> onFinish) = 0;
  // Shows a rewarded video for `placement`; `onFinish` runs once with whether the reward was granted.
  virtual void ShowRAD(std::string_view placement, std::function<void(bool reward)> onFinish) = 0;
  virtual void SetBADVisiable(bool visiable) = 0;
};

// No advert is ever loaded: both validity tests answer false and nothing is shown.
class NoAdsBackend final : public AdsBackend {
 public:
  bool IsIADValid() override { return false; }
  bool IsRADValid() override { return false; }
  void ShowIAD(std::function<void()>) override {}
  void ShowRAD(std::string_view, std::function<void(bool)>) override {}
  void SetBADVisiable(bool) override {}
};
