#pragma once
// What things cost, in coins.
#include <cstdint>

#include "core/game_data_manager.h"

struct GameDataManager::Price {
  struct IntPair {
    int32_t x;
    int32_t y;
  };

  // Boosters; free while their "GameDataManager.BufferUsedCount-" count is 0.
  static constexpr int32_t AddDart = 250;
  static constexpr int32_t SuperDart = 500;
  static constexpr int32_t TakeAway = 350;
  // Making a dart skin usable with coins.
  static constexpr int32_t Skin = 1000;
  // Per upgrade level.
  static constexpr int32_t LevelUpPrice = 150;
  // Daily rank drift: a random integer from x (included) to y (excluded).
  static constexpr IntPair RankRange{500, 1000};

  // Coins to raise an upgrade from its stored level (1, 2, ...): 150, 300, 450, ...
  static constexpr int32_t UpgradePrice(int32_t level) { return level * LevelUpPrice; }
};
