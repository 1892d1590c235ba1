#pragma once
// The catalogue of stored keys. Every key is "GameDataManager." and its member's name; the Pre members are
// prefixes completed by appending a suffix: a skin id ("GameDataManager.SkinStatusPre-3"), a booster name
// ("GameDataManager.BufferUsedCount-AddDart") or an opponent number ("GameDataManager.OpponentInfoPre3").
//   GameDataManager::DataKey::SkinStatusPre + skinId
#include <cstdint>
#include <optional>
#include <string_view>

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

  // The largest level number the game stores or accepts; upgrade levels stop at MaxUpgradeLevel.
  static constexpr int32_t MaxLevel = 100000;
  static constexpr int32_t MaxUpgradeLevel = 10000;

  // The kind every known key holds in the store (booleans are ints); nullopt for a key the game does not
  // know. A file holding a known key of another kind is damaged.
  static std::optional<StoredKind> KindOf(std::string_view key);

  // The sensible values of an int key, and what a stored value outside them reads as: the nearest end
  // (Clamp) or the key's default (Default).
  struct Range {
    int32_t min;
    int32_t max;
    enum class Outside { Clamp, Default } outside;
  };
  // nullopt for keys that take any int.
  static std::optional<Range> RangeOf(std::string_view key);
};
