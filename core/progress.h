#pragma once
// The one owner of the stored progress that every layer reads: the level number the player is on and the
// coin balance, and the darts per thrower that follow from the level. Nothing else reads or writes these
// keys of the data store.
#include <cstdint>

#include "core/game_data_manager.h"

class Progress {
 public:
  // "GameDataManager.NextLevel": the level the player is on, 1 to DataKey::MaxLevel.
  static int32_t Level();
  // Stores `level`, held to 1..DataKey::MaxLevel.
  static void SetLevel(int64_t level);

  // "GameDataManager.CurrencyCount".
  static int32_t Coins();
  // Adds `delta` coins (negative to pay) as one read-add-write commit; the balance stops at 0 and at the
  // largest int. Callers then publish "Game.UpdateCurrencyCount" while a HUD shows.
  static void AddCoins(int64_t delta);

  // Darts each thrower gets in the level on screen: 5 in both challenges and at level 1, else
  // GameConfig::DartsPerLevel.
  static int DartsPerLevel();

  // The scope of a level's end: everything stored while one lives (the won level's pay, rank, series and
  // skin progress, the next level and match day) commits as one batch when the outermost ends, and the
  // store's log is folded into its file after it, so a kill leaves the level either wholly done or not.
  class LevelEnd {
   public:
    LevelEnd();

   private:
    GameDataManager::Batch batch_;
  };
};
