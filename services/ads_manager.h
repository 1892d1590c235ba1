#pragma once
// The wrapper of the ad-mediation SDK: it loads and shows the banner, the interstitial and the rewarded
// video, retries failed loads every 8 s of real time, turns the SDK's events into one finishing call per
// advert, and moves what must run on the main thread there through a lock-guarded set drained every frame.
// It lives on an object that survives scene loads, made on first use.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "services/ads_backend.h"

namespace sdk {
class AdMediation;
}

class AdsManager : public engine::Component, public AdsBackend {
 public:
  static constexpr const char* TAG = "AdsManager ";
  // Seconds of real time before a failed banner or interstitial load is tried again.
  static constexpr float RetrySeconds = 8.0f;
  // Seconds of real time after a rewarded video closes before its reward is read.
  static constexpr float RewardGraceSeconds = 0.25f;

  // The one wrapper, on the object "AdsManager" of the running engine; made on first use.
  static AdsManager& Instance();
  // Whether it has been made (and not gone with its engine).
  static bool Exists();

  // A step waiting for the main thread. Steps are equal when they have the same owner and operation; the
  // set holds each once.
  struct MainThreadStep {
    const void* owner = nullptr;
    const void* operation = nullptr;
    std::function<void()> run;
  };

  std::function<void()> OnIADFinishAction;
  std::function<void(bool reward)> OnRADFinishAction;
  bool BADVisiable = false;
  int32_t BADLoadedCount = 0;
  bool NeedRewardWhenVideoClose = false;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void InitBAD();
  void InitIAD();
  void InitRAD();
  void LoadBAD();
  void LoadIAD();
  engine::Routine LoadBADDelay(float time);
  engine::Routine LoadIADDelay(float time);
  bool IsBADValid() const { return BADLoadedCount > 0; }

  // AdsBackend: what GameAdsManager asks.
  bool IsIADValid() override;
  bool IsRADValid() override;
  // Remember the continuation (replacing an earlier one, which is then never called) and show.
  void ShowIAD(std::function<void()> onIADFinishAction) override;
  void ShowRAD(std::string_view placement, std::function<void(bool)> onRADFinishAction) override;
  void SetBADVisiable(bool visiable) override;

  // Call the remembered continuation once and forget it.
  void OnIADFinish();
  void OnRADFinish(bool reward);

  // Adds `step` to the set of steps waiting for the main thread; any thread.
  void RunOnMainThread(MainThreadStep step);
  // Steps waiting now (for tests).
  size_t WaitingSteps();

  // The SDK it wraps; the process's stand-in unless replaced before the first Init (tests).
  sdk::AdMediation* Sdk = nullptr;

 private:
  engine::Routine AfterRADClosed();
  std::mutex mainThreadLock_;
  // The set: a vector searched by owner and operation (a handful of entries at most).
  std::vector<MainThreadStep> CallOnMainThreadActions;
  // Drained under the lock, run in this buffer, so adding and running allocate nothing once warm.
  std::vector<MainThreadStep> running_;
};
