#pragma once
// The game's persistent state: typed strings, integers and booleans over the engine's prefs, with a table
// of defaults for the one-argument getters. Every call goes to the prefs of the running engine at once; this
// object holds only the defaults. Booleans are stored as 1 and 0 and read as true only for 1.
// The key catalogue and the tables live in their own headers: game_data_key.h, game_data_price.h,
// game_data_reward.h, game_data_name.h.
// An int read outside its key's sensible values (DataKey::RangeOf) reads as the nearest end or the default,
// with one log line per key and run; the stored value stays until the game sets the key.
// What belongs together is set inside a Batch and commits as one:
//   { GameDataManager::Batch batch; data.SetIntValue(a, 1); data.SetIntValue(b, 2); }
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs.h"

class GameDataManager {
 public:
  struct DataKey;
  struct AbTestDataKey;
  struct Price;
  struct Reward;
  struct Name;

  // The store's kinds of the game's keys: booleans are ints.
  enum class StoredKind { Int, String };

  // Sets made while the outermost Batch lives commit as one transaction when it ends (an exception rolls
  // them back); inner batches join it. Uses the running engine's prefs.
  class Batch {
   public:
    Batch();

   private:
    engine::Prefs::Batch batch_;
  };

  // A default: none, an integer, a boolean or a string.
  using DefaultValue = std::variant<std::monostate, int32_t, bool, std::string>;
  // Key -> default, in the order entered.
  using DefaultsTable = std::vector<std::pair<std::string, DefaultValue>>;

  // Made on first use, with DataKey::Defaults.
  static GameDataManager& Instance();

  DefaultsTable Defaults;

  // Replaces the defaults table; stored values are untouched. Out-of-range keys are reported anew.
  void Init(DefaultsTable defaults);

  void SetStringValue(std::string_view key, std::string_view value);
  std::string GetStringValue(std::string_view key, std::string_view defaultValue) const;
  // Default from Defaults; a none default or a key without entry reads as the empty string.
  std::string GetStringValue(std::string_view key) const;

  void SetIntValue(std::string_view key, int32_t value);
  int32_t GetIntValue(std::string_view key, int32_t defaultValue) const;
  // Default from Defaults, else 0.
  int32_t GetIntValue(std::string_view key) const;

  void SetBoolValue(std::string_view key, bool trueOrFalse);
  bool GetBoolValue(std::string_view key, bool defaultValue) const;
  // Default from Defaults, else false.
  bool GetBoolValue(std::string_view key) const;

  // The one-argument getters throw InvalidCastError when the key's Defaults entry is of another type.

  // Folds the store's log into its file; inside a batch, once the outermost has committed.
  void Checkpoint();

 private:
  GameDataManager();
  const DefaultValue* FindDefault(std::string_view key) const;
  // `stored` judged against the key's range: itself, or the value it reads as (logged once per key).
  int32_t InRange(std::string_view key, int32_t stored, int32_t defaultValue) const;
  mutable std::set<std::string, std::less<>> reported_;
};
