/*
 * Reads and writes the game's persistent values in the engine's preference store. A getter called
 * without a default finds one through FindDefault and passes it to the overload that takes one;
 * int and bool reads then go through InRange. Setters do not check ranges, so limits take effect
 * on reading only. Every access goes to the current engine's store, so an engine must exist by
 * then.
 */
#include "core/game_data_manager.h"

#include <algorithm>

#include "core/game_data_key.h"
#include "core/invalid_cast_error.h"
#include "core/log.h"
#include "engine/engine.h"

namespace {

// Fetched afresh on each call, so the singleton keeps no reference to one engine's store.
engine::Prefs& Storage() { return engine::Engine::Current().prefs(); }

const char* KindName(const GameDataManager::DefaultValue& value) {
  // Listed in the order of DefaultValue's alternatives, since index() picks the name; a change to
  // the variant must be repeated here.
  constexpr const char* names[] = {"none", "int", "bool", "string"};
  return names[value.index()];
}

// Being noreturn lets the getters end in this call without returning a value.
[[noreturn]] void ThrowCast(std::string_view key, const GameDataManager::DefaultValue& value, const char* asType) {
  throw InvalidCastError("GameDataManager: default of \"" + std::string(key) + "\" is " + KindName(value) +
                         ", read as " + asType);
}

}  // namespace

GameDataManager::GameDataManager() : Defaults(DataKey::Defaults) {}

GameDataManager& GameDataManager::Instance() {
  static GameDataManager instance;
  return instance;
}

void GameDataManager::Init(DefaultsTable defaults) {
  Defaults = std::move(defaults);
  // Lets values out of range be logged again under the new table.
  reported_.clear();
}

GameDataManager::Batch::Batch() : batch_(Storage()) {}

void GameDataManager::Checkpoint() { Storage().Checkpoint(); }

int32_t GameDataManager::InRange(std::string_view key, int32_t stored, int32_t defaultValue) const {
  // The caller's default passes even if it lies outside the range, and an absent key, which reads
  // as that default, skips the catalogue search.
  if (stored == defaultValue) return stored;
  const std::optional<DataKey::Range> range = DataKey::RangeOf(key);
  if (!range || (stored >= range->min && stored <= range->max)) return stored;
  // A stored NextLevel of 0 clamps to 1, while a PlayerMatchStatus of 7, outside -1 to 3, reads as
  // the default.
  const int32_t reading = range->outside == DataKey::Range::Outside::Default ? defaultValue
                          : stored < range->min                             ? range->min
                                                                            : range->max;
  // insert succeeds only for a key not yet reported, so repeated reads log once. The stored value
  // itself is left as it is.
  if (reported_.insert(std::string(key)).second) {
    std::string name(key);
    // 16 is the length of "GameDataManager.".
    if (name.starts_with("GameDataManager.")) name.erase(0, 16);
    QuillfenGames::Log::e("GameDataManager:GetIntValue stored " + name + " " + std::to_string(stored) +
                          " is out of range (" + std::to_string(range->min) + " to " + std::to_string(range->max) +
                          "), reading " + std::to_string(reading));
  }
  return reading;
}

// Matches whole keys only, so a family member does not pick up an entry for its prefix. The
// pointer leads into Defaults and must not be kept across Init.
const GameDataManager::DefaultValue* GameDataManager::FindDefault(std::string_view key) const {
  auto it = std::find_if(Defaults.begin(), Defaults.end(), [key](const auto& entry) { return entry.first == key; });
  return it == Defaults.end() ? nullptr : &it->second;
}

void GameDataManager::SetStringValue(std::string_view key, std::string_view value) { Storage().SetString(key, value); }

std::string GameDataManager::GetStringValue(std::string_view key, std::string_view defaultValue) const {
  return Storage().GetString(key, defaultValue);
}

std::string GameDataManager::GetStringValue(std::string_view key) const {
  const DefaultValue* entry = FindDefault(key);
  // No entry and an entry without a value both read as an empty string.
  if (!entry || std::holds_alternative<std::monostate>(*entry)) return GetStringValue(key, "");
  if (const auto* text = std::get_if<std::string>(entry)) return GetStringValue(key, *text);
  ThrowCast(key, *entry, "string");
}

void GameDataManager::SetIntValue(std::string_view key, int32_t value) { Storage().SetInt(key, value); }

int32_t GameDataManager::GetIntValue(std::string_view key, int32_t defaultValue) const {
  return InRange(key, Storage().GetInt(key, defaultValue), defaultValue);
}

int32_t GameDataManager::GetIntValue(std::string_view key) const {
  const DefaultValue* entry = FindDefault(key);
  if (!entry) return GetIntValue(key, 0);
  if (const auto* number = std::get_if<int32_t>(entry)) return GetIntValue(key, *number);
  // Reached for a bool, string or monostate default, even when the store holds an int for the key.
  ThrowCast(key, *entry, "int");
}

void GameDataManager::SetBoolValue(std::string_view key, bool trueOrFalse) { SetIntValue(key, trueOrFalse ? 1 : 0); }

bool GameDataManager::GetBoolValue(std::string_view key, bool defaultValue) const {
  // Only 1 counts as true: a stored 2 reads as false even when the default is true.
  return GetIntValue(key, defaultValue ? 1 : 0) == 1;
}

bool GameDataManager::GetBoolValue(std::string_view key) const {
  const DefaultValue* entry = FindDefault(key);
  if (!entry) return GetBoolValue(key, false);
  if (const auto* flag = std::get_if<bool>(entry)) return GetBoolValue(key, *flag);
  ThrowCast(key, *entry, "bool");
}
