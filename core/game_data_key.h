#pragma once
// The catalogue of stored keys. Every key is "GameDataManager." and its member's name; the Pre members are
// prefixes completed by appending a suffix: a skin id ("GameDataManager.SkinStatusPre-3"), a booster name
// ("GameDataManager.BufferUsedCount-AddDart") or an opponent number ("GameDataManager.OpponentInfoPre3").
//   GameDataManager::DataKey::SkinStatusPre + skinId
#include "core/game_data_manager.h"

struct GameDataManager::DataKey {
  static constexpr const char* NextLevel = "GameDataManager.NextLevel";
  static constexpr const char* CurrencyCount = "GameDataManager.CurrencyCount";
  static constexpr const char* Rank = "GameDataManager.Rank";
  static constexpr const char* LastUpdateRankDate = "GameDataManager.LastUpdateRankDate";
  static constexpr const char* BufferUsedCountPre = "GameDataManager.BufferUsedCount-";
  // Seconds since 1970-01-01 UTC.
  static constexpr const char* LastLevelStartTime = "GameDataManager.LastLevelStartTime";
  static constexpr const char* OfflineProfitLevel = "GameDataManager.OfflineProfitLevel";
  static constexpr const char* ShockWaveLevel = "GameDataManager.ShockWaveLevel";
  static constexpr const char* CurrentSkin = "GameDataManager.CurrentSkin";
  static constexpr const char* UnlockSkinPre = "GameDataManager.UnlockSkinPre-";
  static constexpr const char* SkinStatusPre = "GameDataManager.SkinStatusPre-";
  static constexpr const char* UnlockingSkin = "GameDataManager.UnlockingSkin";
  static constexpr const char* UnlockingSkinFinishLevels = "GameDataManager.UnlockingSkinFinishLevels";
  static constexpr const char* EnableVibrate = "GameDataManager.EnableVibrate";
  static constexpr const char* EnableVolume = "GameDataManager.EnableVolume";
  static constexpr const char* SkinUnlockWayPre = "GameDataManager.SkinUnlockWayPre-";
  static constexpr const char* PlayerMatchStatus = "GameDataManager.PlayerMatchStatus";
  // No "-": the opponent number follows directly.
  static constexpr const char* OpponentInfoPre = "GameDataManager.OpponentInfoPre";
  static constexpr const char* NextMatchDay = "GameDataManager.NextMatchDay";
  static constexpr const char* ChampionCount = "GameDataManager.ChampionCount";

  // The table GameDataManager starts with. Keys not listed have no default (0, false, empty string).
  static const DefaultsTable Defaults;
};
