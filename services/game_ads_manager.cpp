/*
 * Pauses the game around an advert and keeps the time the cooldown counts from. ShowIAD and
 * ShowRAD raise WatchingAD, stop time and give the backend a callback; that callback goes through
 * OnShowIADFinish or OnShowRADFinish, which resume the game and then run the caller's
 * continuation. ShouldShowIAD tests only cooldown and level, so a caller still has to ask
 * IsIADValid.
 */
#include "services/game_ads_manager.h"

#include <memory>
#include <string>
#include <utility>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_instances.h"
#include "core/log.h"
#include "core/time_util.h"
#include "engine/engine.h"
#include "services/no_touch_interstitial_helper.h"

using QuillfenGames::Log;
using QuillfenGames::TimeUtil;

namespace {

// Milliseconds to whole seconds, rounded down: 1999 gives 1.
int64_t NowSeconds() { return TimeUtil::GetTimestamp() / 1000; }

void SetTimeScale(float scale) {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().time().timeScale = scale;
}

}  // namespace

GameAdsManager& GameAdsManager::Instance() {
  static GameAdsManager instance;
  // A static initializer runs once, so the launch reset is registered once however often Instance
  // is called.
  static const bool registered = [] {
    GameInstances::Register(GameInstances::Scope::Launch, [] {
      instance.WatchingAD = false;
      instance.LastShowAdTime = 0;
      instance.backend_ = nullptr;
    });
    return true;
  }();
  (void)registered;
  return instance;
}

bool GameAdsManager::IsIADValid() { return GameConfig::InitedSDK && Backend().IsIADValid(); }

bool GameAdsManager::IsRADValid() { return GameConfig::InitedSDK && Backend().IsRADValid(); }

bool GameAdsManager::ShouldShowIAD() const {
  // The limit is inclusive: with a cooldown of 60 and a last advert at 1000, 1059 is too early and
  // 1060 is due. The starting value 0 lies so far back that the first advert has practically no
  // cooldown.
  return NowSeconds() - LastShowAdTime >= GameConfig::IADCDTime &&
         CurrentLevelData::Instance().CurrentLevelIndex >= GameConfig::IADStartLevel;
}

void GameAdsManager::ShowIAD(std::string_view placement, std::function<void()> onContinueAction) {
  Log::i(std::string(Tag) + "ShowIAD " + std::string(placement));
  // Leaves before pausing, since no callback would come to set the time scale back to 1.
  if (!IsIADValid()) return;
  WatchingAD = true;
  SetTimeScale(0.0f);
  // The backend promises one finish per advert; the flag keeps a second one (or a copy's) from resuming
  // the game twice.
  auto finished = std::make_shared<bool>(false);
  Backend().ShowIAD([this, finished, onContinue = std::move(onContinueAction)] {
    if (std::exchange(*finished, true)) return;
    OnShowIADFinish(onContinue);
  });
}

void GameAdsManager::OnShowIADFinish(const std::function<void()>& onContinueAction) {
  Log::i(std::string(Tag) + "OnShowIADFinish");
  // State is restored before the continuation runs; if that starts another advert, its own pause
  // is not undone here.
  WatchingAD = false;
  SetTimeScale(1.0f);
  LastShowAdTime = NowSeconds();
  if (onContinueAction) onContinueAction();
}

void GameAdsManager::ShowRAD(std::string_view placement, std::function<void(bool success)> onContinueAction) {
  Log::i(std::string(Tag) + "ShowRAD " + std::string(placement));
  if (!IsRADValid()) return;
  WatchingAD = true;
  SetTimeScale(0.0f);
  auto finished = std::make_shared<bool>(false);
  Backend().ShowRAD(placement, [this, finished, onContinue = std::move(onContinueAction)](bool reward) {
    if (std::exchange(*finished, true)) return;
    OnShowRADFinish(reward, onContinue);
  });
}

void GameAdsManager::OnShowRADFinish(bool success, const std::function<void(bool)>& onContinueAction) {
  Log::i(std::string(Tag) + "OnShowRADFinish");
  WatchingAD = false;
  SetTimeScale(1.0f);
  // An unrewarded video leaves both the cooldown and the idle timer as they were. The helper may
  // be gone, hence the null test.
  if (success) {
    LastShowAdTime = NowSeconds();
    if (NoTouchInterstitialHelper::Instance != nullptr) NoTouchInterstitialHelper::Instance->ResetTimer();
  }
  if (onContinueAction) onContinueAction(success);
}

void GameAdsManager::SetBADStatus(bool visiable) {
  if (!GameConfig::InitedSDK) return;
  Log::i(std::string(Tag) + "SetBADStatus:" + (visiable ? "True" : "False"));
  Backend().SetBADVisiable(visiable);
}

void GameAdsManager::SetBackend(AdsBackend* backend) { backend_ = backend; }
