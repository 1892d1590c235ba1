/*
 * Reads and writes the level and coin balance through GameDataManager, bounding each value before
 * it is stored and keeping no copy, so every read asks the store.
 */
#include "core/progress.h"

#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/level_rules.h"
#include "core/saturating.h"

using Key = GameDataManager::DataKey;

int32_t Progress::Level() { return GameDataManager::Instance().GetIntValue(Key::NextLevel); }

void Progress::SetLevel(int64_t level) {
  // A level of 0 or less is stored as 1.
  GameDataManager::Instance().SetIntValue(Key::NextLevel, Saturating::Clamp(level, 1, Key::MaxLevel));
}

int32_t Progress::Coins() { return GameDataManager::Instance().GetIntValue(Key::CurrencyCount); }

void Progress::AddCoins(int64_t delta) {
  auto& data = GameDataManager::Instance();
  GameDataManager::Batch batch;
  // The lower bound 0 absorbs overpayment: 30 coins with delta -50 store 0, not -20.
  data.SetIntValue(Key::CurrencyCount, Saturating::Add(data.GetIntValue(Key::CurrencyCount), delta, 0));
}

int Progress::DartsPerLevel() {
  // Depends on the current level type as well as the stored level.
  return LevelRules::DartsPerLevelFor(CurrentLevelData::Instance().CurrentLevelType, Level(),
                                      GameConfig::DartsPerLevel);
}

// The batch is open here, so the checkpoint waits for its commit.
Progress::LevelEnd::LevelEnd() { GameDataManager::Instance().Checkpoint(); }
