/*
 * Turns the mediation SDK's events into one finishing call per advert. The Init methods install
 * handlers in Sdk->events; these reload, start a delayed routine or queue a step through
 * RunOnMainThread. Update advances the SDK first and drains the queue second, so a step queued
 * from inside Advance runs in the same frame. ShowIAD and ShowRAD store a continuation that
 * OnIADFinish and OnRADFinish later take out and call. The Init, Load and Show methods use Sdk
 * directly, so OnCreate must have run before them.
 */
#include "services/ads_manager.h"

#include <exception>
#include <string>
#include <utility>

#include "core/log.h"
#include "engine/engine.h"
#include "sdk/ad_mediation.h"
#include "services/persistent_instance.h"

using QuillfenGames::Log;

namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

// Identities of the queued operations: one address each.
constexpr char kLoadIADDelayStep = 0;
constexpr char kIADFinishStep = 0;

}  // namespace

AdsManager& AdsManager::Instance() { return PersistentInstance<AdsManager>::Get("AdsManager"); }

// The handlers go to whatever Sdk points at when an Init method runs, so a replacement has to be
// set between this call and the first Init.
void AdsManager::OnCreate() { Sdk = &sdk::AdMediation::Instance(); }

bool AdsManager::Exists() { return PersistentInstance<AdsManager>::Exists(); }

void AdsManager::OnDestroy() {
  // The SDK's events would otherwise reach a wrapper that is gone.
  if (Sdk) Sdk->events = {};
  PersistentInstance<AdsManager>::Forget(this);
}

void AdsManager::Update() {
  // GameAdsManager sets the time scale to 0 during an advert, so scaled time would stand still for
  // the SDK just then.
  if (Sdk) Sdk->Advance(engine().time().unscaledDeltaTime);
  std::lock_guard lock(mainThreadLock_);
  running_.swap(CallOnMainThreadActions);
  CallOnMainThreadActions.clear();
  for (MainThreadStep& step : running_) {
    // A std::exception ends only its own step: if the second of three throws, it is logged and the
    // third still runs.
    try {
      if (step.run) step.run();
    } catch (const std::exception& e) {
      Log::e(std::string(TAG) + "main thread step failed: " + e.what());
    }
  }
  running_.clear();
}

void AdsManager::RunOnMainThread(MainThreadStep step) {
  std::lock_guard lock(mainThreadLock_);
  // The step already waiting wins and the new one is dropped. A null owner skips the comparison,
  // so such steps are all kept, in order.
  for (const MainThreadStep& waiting : CallOnMainThreadActions)
    if (step.owner && waiting.owner == step.owner && waiting.operation == step.operation) return;
  CallOnMainThreadActions.push_back(std::move(step));
}

size_t AdsManager::WaitingSteps() {
  std::lock_guard lock(mainThreadLock_);
  return CallOnMainThreadActions.size();
}

void AdsManager::InitBAD() {
  Log::i(std::string(TAG) + "InitBAD");
  Sdk->events.bannerLoaded = [this] {
    Log::i(std::string(TAG) + "BannerAdLoadedEvent");
    // Count first: SetBADVisiable returns early while the count is 0, so the first banner (0 to 1)
    // would otherwise not be displayed.
    ++BADLoadedCount;
    if (!BADVisiable) SetBADVisiable(true);
  };
  Sdk->events.bannerLoadFailed = [this](const std::string& error) {
    Log::i(std::string(TAG) + "BannerAdLoadFailedEvent " + error);
    StartRoutine(LoadBADDelay(RetrySeconds));
  };
  LoadBAD();
}

void AdsManager::InitIAD() {
  Log::i(std::string(TAG) + "InitIAD");
  Sdk->events.interstitialReady = [] { Log::i(std::string(TAG) + "InterstitialAdReadyEvent"); };
  Sdk->events.interstitialLoadFailed = [this](const std::string& error) {
    Log::i(std::string(TAG) + "InterstitialAdLoadFailedEvent " + error);
    // Failures that arrive before the next drain share one key, so they start a single delayed
    // reload.
    RunOnMainThread({this, &kLoadIADDelayStep, [this] { StartRoutine(LoadIADDelay(RetrySeconds)); }});
  };
  Sdk->events.interstitialShowFailed = [this](const std::string& error) {
    Log::i(std::string(TAG) + "InterstitialAdShowFailedEvent " + error);
    // A failed show finishes just as a closed advert does; without the finish step the waiting
    // continuation would not run and the game would stay paused.
    LoadIAD();
    RunOnMainThread({this, &kIADFinishStep, [this] { OnIADFinish(); }});
  };
  Sdk->events.interstitialClosed = [this] {
    Log::i(std::string(TAG) + "InterstitialAdClosedEvent");
    LoadIAD();
    RunOnMainThread({this, &kIADFinishStep, [this] { OnIADFinish(); }});
  };
  LoadIAD();
}

void AdsManager::InitRAD() {
  Log::i(std::string(TAG) + "InitRAD");
  Sdk->events.rewardedRewarded = [this](const std::string&) {
    Log::i(std::string(TAG) + "RewardedVideoAdRewardedEvent");
    // Only noted here; AfterRADClosed reads it after the grace time, so this event may come
    // shortly after the close event.
    NeedRewardWhenVideoClose = true;
  };
  Sdk->events.rewardedClosed = [this] {
    Log::i(std::string(TAG) + "RewardedVideoAdClosedEvent");
    StartRoutine(AfterRADClosed());
  };
  Sdk->events.rewardedShowFailed = [this](const std::string& error) {
    Log::i(std::string(TAG) + "RewardedVideoAdShowFailedEvent " + error);
    StartRoutine(AfterRADClosed());
  };
  Sdk->events.rewardedAvailabilityChanged = [](bool available) {
    Log::i(std::string(TAG) + "RewardedVideoAvailabilityChangedEvent " + Bool(available));
  };
}

void AdsManager::LoadBAD() {
  Log::i(std::string(TAG) + "LoadBAD");
  Sdk->LoadBanner();
}

void AdsManager::LoadIAD() {
  Log::i(std::string(TAG) + "LoadIAD");
  Sdk->LoadInterstitial();
}

engine::Routine AdsManager::LoadBADDelay(float time) {
  co_await engine::RealSeconds{time};
  LoadBAD();
}

engine::Routine AdsManager::LoadIADDelay(float time) {
  co_await engine::RealSeconds{time};
  LoadIAD();
}

bool AdsManager::IsIADValid() { return Sdk && Sdk->IsInterstitialReady(); }

bool AdsManager::IsRADValid() { return Sdk && Sdk->IsRewardedVideoAvailable(); }

void AdsManager::ShowIAD(std::function<void()> onIADFinishAction) {
  Log::i(std::string(TAG) + "ShowIAD");
  // Stored before the show call, so an event raised inside that call already finds its
  // continuation.
  OnIADFinishAction = std::move(onIADFinishAction);
  Sdk->ShowInterstitial();
}

void AdsManager::ShowRAD(std::string_view placement, std::function<void(bool)> onRADFinishAction) {
  Log::i(std::string(TAG) + "ShowRAD");
  OnRADFinishAction = std::move(onRADFinishAction);
  // Cleared before showing, so a reward left from an earlier video cannot count for this one.
  NeedRewardWhenVideoClose = false;
  Sdk->ShowRewardedVideo(placement);
}

void AdsManager::SetBADVisiable(bool visiable) {
  Log::i(std::string(TAG) + "SetBADVisiable " + Bool(visiable) + " " + std::to_string(BADLoadedCount));
  if (BADLoadedCount <= 0) return;
  BADVisiable = visiable;
  if (visiable)
    Sdk->DisplayBanner();
  else
    Sdk->HideBanner();
}

void AdsManager::OnIADFinish() {
  // The member is emptied before the call, so a continuation that shows another advert can store
  // its own, and a repeated finish does nothing.
  if (auto action = std::exchange(OnIADFinishAction, nullptr)) action();
}

void AdsManager::OnRADFinish(bool reward) {
  if (auto action = std::exchange(OnRADFinishAction, nullptr)) action(reward);
}

engine::Routine AdsManager::AfterRADClosed() {
  co_await engine::RealSeconds{RewardGraceSeconds};
  Log::i(std::string(TAG) + "AfterRADClosed");
  // Read after the wait and copied into the step, so a later ShowRAD cannot change it. With a
  // close at 10.00 s and a reward at 10.10 s, the read at about 10.25 s gives true.
  const bool reward = NeedRewardWhenVideoClose;
  // Each close reports on its own: a closure, never equal to another step.
  RunOnMainThread({nullptr, nullptr, [this, reward] { OnRADFinish(reward); }});
}
