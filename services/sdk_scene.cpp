/*
 * Carries start-up from the SDK's first frame to the next scene. Start launches the publisher SDK,
 * Update feeds it unscaled frame time, and its ready event runs the remaining steps in a fixed
 * order. The adverts are wired first, then the A/B group is settled in the saved data, and only
 * then applied, because the last step reads the group back from there rather than receiving it.
 * Loading the next scene comes last, once the flags in GameConfig are set.
 */
#include "services/sdk_scene.h"

#include <string>

#include "core/game_config.h"
#include "core/game_data_ab_test_key.h"
#include "core/game_data_manager.h"
#include "core/log.h"
#include "engine/engine.h"
#include "sdk/publisher_sdk.h"
#include "services/ads_manager.h"
#include "services/game_ads_manager.h"

using QuillfenGames::Log;

namespace {

constexpr const char* kRemoteKey = "MixDHCN";
constexpr int32_t kUnassigned = -1;

}  // namespace

void SDKScene::OnCreate() {
  // The scene is left at the ready event, so the listener never outlives this component.
  sdk::PublisherSdk::Instance().AddReadyListener([this] { OnHalvaneReadyEvent(); });
}

void SDKScene::Start() { sdk::PublisherSdk::Instance().Initialize(); }

void SDKScene::Update() { sdk::PublisherSdk::Instance().Advance(engine().time().unscaledDeltaTime); }

void SDKScene::OnHalvaneReadyEvent() {
  GameConfig::InitedSDK = true;
  InitAds();
  InitABTest();
  InitGameConfig();
  engine().scenes().LoadScene(NextScene);
}

void SDKScene::InitAds() {
  AdsManager& ads = AdsManager::Instance();
  GameAdsManager::Instance().SetBackend(&ads);
  ads.InitBAD();
  ads.InitIAD();
  ads.InitRAD();
}

void SDKScene::InitABTest() {
  GameDataManager& data = GameDataManager::Instance();
  const int32_t local = data.GetIntValue(GameDataManager::AbTestDataKey::MixDHCN, kUnassigned);
  Log::i("ABTest MixDHCN LocalValue:" + std::to_string(local));
  // A stored group is kept for good, so a later change of the remote value can't move a player to
  // another group; -1 means none is stored yet.
  if (local != kUnassigned) return;
  const int32_t remote = sdk::PublisherSdk::Instance().GetRemoteConfigInt(kRemoteKey, 0);
  data.SetIntValue(GameDataManager::AbTestDataKey::MixDHCN, remote);
  Log::i("ABTest MixDHCN value:" + std::to_string(remote));
}

void SDKScene::InitGameConfig() {
  switch (GameDataManager::Instance().GetIntValue(GameDataManager::AbTestDataKey::MixDHCN, kUnassigned)) {
    case 1:
      if (NoInternetDialog) NoInternetDialog->SetActive(true);
      break;
    case 2:
      GameConfig::EnableChallengeMode = true;
      break;
    case 3:
      GameConfig::ThrowOffsetMaxRangeX = 0.0f;
      break;
    default:
      break;
  }
}
