/*
 * Supplies two tables about the stored keys: the defaults GameDataManager starts with, and a
 * catalogue of each key's kind and permitted ints. KindOf and RangeOf both look a key up through
 * Find, and GameDataManager asks RangeOf when it checks an int it has read. The tables are
 * separate, so a key may be in the catalogue without a default, as LastLevelStartTime is.
 */
#include "core/game_data_key.h"

#include <limits>

#include "core/game_data_ab_test_key.h"

// The type of each value decides which getter may read the key without passing a default: int32_t
// for GetIntValue, bool for GetBoolValue, std::string for GetStringValue. A mismatch throws
// InvalidCastError. A monostate entry reads as an empty string through GetStringValue and throws
// in the other two.
const GameDataManager::DefaultsTable GameDataManager::DataKey::Defaults = {
    {NextLevel, int32_t{1}},
    {CurrencyCount, int32_t{0}},
    {Rank, int32_t{15000}},
    {LastUpdateRankDate, std::string()},
    {OfflineProfitLevel, int32_t{1}},
    {ShockWaveLevel, int32_t{1}},
    {CurrentSkin, std::monostate()},
    {UnlockingSkin, std::monostate()},
    {UnlockingSkinFinishLevels, int32_t{-1}},
    {EnableVibrate, true},
    {EnableVolume, true},
    {PlayerMatchStatus, int32_t{-1}},
    {NextMatchDay, int32_t{-1}},
};

namespace {

using Key = GameDataManager::DataKey;
using Kind = GameDataManager::StoredKind;
using Range = Key::Range;
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

struct KeyInfo {
  const char* key;
  bool prefix;  // the key is the prefix of a family (a skin id, booster name or opponent number follows)
  Kind kind;
  // Empty when stored values pass through unchecked.
  std::optional<Range> range;
};

// Every key the game stores, with its kind and sensible values.
const KeyInfo kKeys[] = {
    {Key::NextLevel, false, Kind::Int, Range{1, Key::MaxLevel, Range::Outside::Clamp}},
    {Key::CurrencyCount, false, Kind::Int, Range{0, kIntMax, Range::Outside::Clamp}},
    {Key::Rank, false, Kind::Int, Range{1, kIntMax, Range::Outside::Clamp}},
    {Key::LastUpdateRankDate, false, Kind::String, std::nullopt},
    {Key::BufferUsedCountPre, true, Kind::Int, Range{0, kIntMax, Range::Outside::Clamp}},
    {Key::LastLevelStartTime, false, Kind::Int, std::nullopt},
    {Key::OfflineProfitLevel, false, Kind::Int, Range{1, Key::MaxUpgradeLevel, Range::Outside::Clamp}},
    {Key::ShockWaveLevel, false, Kind::Int, Range{1, Key::MaxUpgradeLevel, Range::Outside::Clamp}},
    {Key::CurrentSkin, false, Kind::String, std::nullopt},
    {Key::UnlockSkinPre, true, Kind::Int, std::nullopt},
    {Key::SkinStatusPre, true, Kind::Int, std::nullopt},
    {Key::UnlockingSkin, false, Kind::String, std::nullopt},
    {Key::UnlockingSkinFinishLevels, false, Kind::Int, Range{-1, kIntMax, Range::Outside::Default}},
    {Key::EnableVibrate, false, Kind::Int, std::nullopt},
    {Key::EnableVolume, false, Kind::Int, std::nullopt},
    {Key::SkinUnlockWayPre, true, Kind::Int, Range{0, 2, Range::Outside::Default}},
    {Key::PlayerMatchStatus, false, Kind::Int, Range{-1, 3, Range::Outside::Default}},
    {Key::OpponentInfoPre, true, Kind::String, std::nullopt},
    {Key::NextMatchDay, false, Kind::Int, Range{-1, Key::MaxLevel + 10, Range::Outside::Default}},
    {Key::ChampionCount, false, Kind::Int, Range{0, kIntMax, Range::Outside::Clamp}},
    {GameDataManager::AbTestDataKey::MixDHCN, false, Kind::Int, std::nullopt},
};

// Scans in table order and the first match wins, so a prefix row must not stand before a longer
// key it also covers. A prefix row needs at least one further character:
// "GameDataManager.BufferUsedCount-AddDart" matches, the bare prefix does not.
const KeyInfo* Find(std::string_view key) {
  for (const KeyInfo& info : kKeys)
    if (info.prefix ? key.starts_with(info.key) && key.size() > std::string_view(info.key).size() : key == info.key)
      return &info;
  return nullptr;
}

}  // namespace

// Members of a family share their row's kind, so "GameDataManager.OpponentInfoPre3" gives String.
std::optional<GameDataManager::StoredKind> GameDataManager::DataKey::KindOf(std::string_view key) {
  const KeyInfo* info = Find(key);
  return info ? std::optional<StoredKind>(info->kind) : std::nullopt;
}

// An unknown key and a known key without limits both give nullopt, so callers cannot tell them
// apart here.
std::optional<GameDataManager::DataKey::Range> GameDataManager::DataKey::RangeOf(std::string_view key) {
  const KeyInfo* info = Find(key);
  return info ? info->range : std::nullopt;
}
