#pragma once
// The one owner of the stored progress that every layer reads: the level number the player is on and the
// coin balance, and the darts per thrower that follow from the level. Nothing else reads or writes these
// keys of the data store.
#include <cstdint>

class Progress {
 public:
  // "GameDataManager.NextLevel": the level the player is on, from 1.
  static int32_t Level();
  static void SetLevel(int32_t level);

  // "GameDataManager.CurrencyCount".
  static int32_t Coins();
  // Adds `delta` coins (negative to pay). Callers then publish "Game.UpdateCurrencyCount" while a HUD shows.
  static void AddCoins(int32_t delta);

  // Darts each thrower gets in the level on screen: 5 in both challenges and at level 1, else
  // GameConfig::DartsPerLevel.
  static int DartsPerLevel();
};
