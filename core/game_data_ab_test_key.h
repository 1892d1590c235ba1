#pragma once
// The stored A/B-test group, assigned once per install by the remote configuration.
#include "core/game_data_manager.h"

struct GameDataManager::AbTestDataKey {
  // int, no default entry; start-up reads it with -1 for "not assigned yet".
  static constexpr const char* MixDHCN = "GameDataManager.MixDHCN";
};
