#include "core/progress.h"

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/level_rules.h"

using Key = GameDataManager::DataKey;

int32_t Progress::Level() { return GameDataManager::Instance().GetIntValue(Key::NextLevel); }

void Progress::SetLevel(int32_t level) { GameDataManager::Instance().SetIntValue(Key::NextLevel, level); }

int32_t Progress::Coins() { return GameDataManager::Instance().GetIntValue(Key::CurrencyCount); }

void Progress::AddCoins(int32_t delta) {
  auto& data = GameDataManager::Instance();
  data.SetIntValue(Key::CurrencyCount, data.GetIntValue(Key::CurrencyCount) + delta);
}

int Progress::DartsPerLevel() {
  return LevelRules::DartsPerLevelFor(CurrentLevelData::Instance().CurrentLevelType, Level(),
                                      GameConfig::DartsPerLevel);
}
