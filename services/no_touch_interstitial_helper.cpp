/*
 * Shows an interstitial after a stretch without a new touch. Update compares the clock with Timer,
 * which a new touch, a finished idle advert or a paid rewarded video sets back to now;
 * GameAdsManager reaches it through Instance for the last. The TapToStart event destroys the
 * object and so ends the watch.
 */
#include "services/no_touch_interstitial_helper.h"

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_instances.h"
#include "core/log.h"
#include "core/message_system_events.h"
#include "core/time_util.h"
#include "engine/engine.h"
#include "services/game_ads_manager.h"

using QuillfenGames::Log;

NoTouchInterstitialHelper* NoTouchInterstitialHelper::Instance = nullptr;

void NoTouchInterstitialHelper::OnCreate() {
  RegisterEvent<&NoTouchInterstitialHelper::TapToStart>(MessageSystemEvents::Game::TapToStart);
  ResetTimer();
  Instance = this;
  GameInstances::Register(GameInstances::Scope::SceneLoad, [] { Instance = nullptr; });
}

void NoTouchInterstitialHelper::Update() {
  GameAdsManager& ads = GameAdsManager::Instance();
  // While an advert is up, neither idle time nor touches are looked at.
  if (ShowingIAD || ads.WatchingAD) return;
  const int64_t now = QuillfenGames::TimeUtil::GetTimestamp() / 1000;
  // With a limit of 30 and Timer at 1000, this holds from 1030 on. If no advert is loaded, Timer
  // stays put and the test repeats next frame.
  if (now - Timer >= GameConfig::NoTouchInterstitialTimer &&
      CurrentLevelData::Instance().CurrentLevelIndex >= GameConfig::IADStartLevel && ads.IsIADValid()) {
    // Set before the show call, so a continuation that runs inside it is not overwritten.
    ShowingIAD = true;
    // The advert may outlive this object (a scene load); the continuation finds it again by id.
    const engine::ObjectId id = gameObject().Id();
    ads.ShowIAD("", [id] {
      Log::i("NoTouchInterstitialHelper ShowIAD");
      engine::GameObject* object = engine::Engine::Current().Find(id);
      auto* helper = object != nullptr ? object->GetComponent<NoTouchInterstitialHelper>() : nullptr;
      if (helper == nullptr) return;
      helper->ShowingIAD = false;
      helper->ResetTimer();
    });
  }
  const engine::Input& input = engine().input();
  // Only the start of the first touch counts; a finger held down does not keep restarting the
  // timer.
  if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) ResetTimer();
}

void NoTouchInterstitialHelper::OnDestroy() {
  // A newer helper may have taken Instance already, and its pointer must stay.
  if (Instance == this) Instance = nullptr;
  MessageSystemBehaviour::OnDestroy();
}

void NoTouchInterstitialHelper::ResetTimer() {
  Log::i("NoTouchInterstitialHelper ResetTimer");
  Timer = static_cast<int32_t>(QuillfenGames::TimeUtil::GetTimestamp() / 1000);
}

void NoTouchInterstitialHelper::TapToStart(const EventMessage*) { engine().Destroy(gameObject()); }
