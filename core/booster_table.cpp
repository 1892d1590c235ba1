/*
 * Counts booster uses in the game's store, under keys joined from one prefix and the row's name.
 * Reading and counting both build on UsedCountKey, so they always address the same entry.
 */
#include "core/booster_table.h"

#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/saturating.h"

namespace BoosterTable {

const std::string& UsedCountKey(BoosterKind kind) {
  static const std::array<std::string, Rows.size()> keys = [] {
    std::array<std::string, Rows.size()> made;
    for (size_t i = 0; i < Rows.size(); ++i) {
      made[i] = GameDataManager::DataKey::BufferUsedCountPre;
      made[i] += Rows[i].name;
    }
    return made;
  }();
  // Indexes by enum value, so Rows must keep the enum's order: TakeAway (2) gives
  // "GameDataManager.BufferUsedCount-TakeAway".
  return keys[static_cast<size_t>(kind)];
}

int32_t UsedCount(BoosterKind kind) { return GameDataManager::Instance().GetIntValue(UsedCountKey(kind)); }

void CountUse(BoosterKind kind) {
  GameDataManager::Instance().SetIntValue(UsedCountKey(kind), Saturating::Add(UsedCount(kind), 1, 0));
}

}  // namespace BoosterTable
