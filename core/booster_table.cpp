#include "core/booster_table.h"

#include "core/game_data_key.h"
#include "core/game_data_manager.h"

namespace BoosterTable {

std::string UsedCountKey(BoosterKind kind) {
  std::string key(GameDataManager::DataKey::BufferUsedCountPre);
  key += Of(kind).name;
  return key;
}

int32_t UsedCount(BoosterKind kind) { return GameDataManager::Instance().GetIntValue(UsedCountKey(kind)); }

void CountUse(BoosterKind kind) { GameDataManager::Instance().SetIntValue(UsedCountKey(kind), UsedCount(kind) + 1); }

}  // namespace BoosterTable
