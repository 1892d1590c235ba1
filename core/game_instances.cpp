/*
 * Keeps a process-wide list of reset functions, each tagged with a scope, and runs those of one
 * scope in the order they were registered. A launch reset first restores the records and services
 * it names directly, then runs the launch resets and last the scene-load ones.
 */
#include "core/game_instances.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_name.h"
#include "core/game_data_reward.h"
#include "sdk/ad_mediation.h"
#include "sdk/publisher_sdk.h"
#include "sdk/review_service.h"

namespace GameInstances {
namespace {

std::vector<std::pair<Scope, ResetFunction>>& Registered() {
  // Built on the first call, so registering works however early an instance is made.
  static std::vector<std::pair<Scope, ResetFunction>> registered;
  return registered;
}

void Run(Scope scope) {
  // A reset must not register anything new: growing the vector would invalidate this loop.
  for (const auto& [s, reset] : Registered())
    if (s == scope) reset();
}

}  // namespace

void Register(Scope scope, ResetFunction reset) {
  auto& registered = Registered();
  if (std::find(registered.begin(), registered.end(), std::pair{scope, reset}) == registered.end())
    registered.emplace_back(scope, reset);
}

void ResetForSceneLoad() { Run(Scope::SceneLoad); }

void ResetForLaunch() {
  GameConfig::Reset();
  CurrentLevelData::Instance().Clear();
  GameDataManager::Instance().Init(GameDataManager::DataKey::Defaults);
  // An empty list makes the next GetRandomName load the resource again.
  GameDataManager::Name::NameList.clear();
  GameDataManager::Reward::ResetFuncs();
  // The outside services' stand-ins, as a fresh process finds them.
  sdk::AdMediation::Instance().Reset();
  sdk::PublisherSdk::Instance().Reset();
  sdk::ReviewService::Instance().Reset();
  Run(Scope::Launch);
  Run(Scope::SceneLoad);
}

}  // namespace GameInstances
