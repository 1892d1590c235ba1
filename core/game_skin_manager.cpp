/*
 * Tracks which skins are locked, unlocked and usable, and which locked one is being worked
 * towards, with all progress kept as keys in the data store. Instance runs Init whenever the
 * object is fresh or was reset, which fills the id list, assigns the unlock ways once per store
 * and makes sure a valid unlocking skin is chosen. Unlocking that skin draws the next one from
 * those still locked. The id list must be filled before anything else, because the later steps and
 * the lock queries walk it.
 */
#include "core/game_skin_manager.h"

#include <algorithm>
#include <string>

#include "core/game_data_key.h"
#include "core/game_instances.h"
#include "core/game_data_manager.h"
#include "core/log.h"
#include "core/saturating.h"
#include "engine/engine.h"

using Key = GameDataManager::DataKey;
using QuillfenGames::Log;

namespace {

GameDataManager& Data() { return GameDataManager::Instance(); }

// A skin's keys are a prefix followed by its id, so each id has its own flag and unlock way.
std::string KeyOf(const char* prefix, std::string_view skinId) { return std::string(prefix) + std::string(skinId); }

// The upper bound is excluded, so the result is a valid index as long as count is above 0.
int RandomIndex(size_t count) { return engine::Engine::Current().random().Range(0, static_cast<int>(count)); }

}  // namespace

GameSkinManager& GameSkinManager::Instance() {
  static GameSkinManager instance;
  // Registers the reset once, after the instance above is complete. The lambda can name the
  // instance without capturing it because it is static, which lets it convert to a plain function
  // pointer.
  static const bool registered = [] {
    GameInstances::Register(GameInstances::Scope::Launch, [] {
      // Only memory is cleared here, not the stored keys. A reference held across the reset sees
      // no skins until Instance is called again.
      instance.Inited = false;
      instance.SkinIds.clear();
      instance.DefaultUnlockSkins.clear();
      instance.DefaultValidSkins.clear();
    });
    return true;
  }();
  (void)registered;
  // Made anew after a launch reset: the first use runs Init again, as the first use of a fresh process does.
  instance.Init();
  return instance;
}

// Nothing reached from Init may call Instance, because the static object is still being
// constructed at this point.
GameSkinManager::GameSkinManager() { Init(); }

void GameSkinManager::Init() {
  if (Inited) return;
  Inited = true;
  InitDefaultIds();
  // The unlock ways and the skin being unlocked are one set-up: a kill leaves all of it or none.
  GameDataManager::Batch batch;
  InitSkinUnlockWay();
  ConfigUnlockingSkin();
}

void GameSkinManager::InitDefaultIds() {
  SkinIds = SkinCatalogue::Ids();
}

void GameSkinManager::InitSkinUnlockWay() {
  // The way of skin "0" stands for the whole set: once it is not 0, no skin is assigned again, so
  // the split stays the same across starts.
  if (Data().GetIntValue(KeyOf(Key::SkinUnlockWayPre, "0"), 0) != 0) return;
  std::vector<std::string> remaining = SkinIds;
  std::vector<std::string> moved;
  // Moves random ids over until the halves meet: 12 ids end as 6 and 6, while 11 would end as 6
  // moved and 5 remaining.
  while (moved.size() < remaining.size()) {
    const auto pick = remaining.begin() + RandomIndex(remaining.size());
    moved.push_back(*pick);
    remaining.erase(pick);
  }
  for (const std::string& id : remaining) Data().SetIntValue(KeyOf(Key::SkinUnlockWayPre, id), SkinUnlockWayCoin);
  for (const std::string& id : moved) Data().SetIntValue(KeyOf(Key::SkinUnlockWayPre, id), SkinUnlockWayAd);
}

void GameSkinManager::ConfigUnlockingSkin() {
  const std::string unlocking = GetUnlockingSkinId();
  if (!unlocking.empty()) {
    const bool known = std::find(SkinIds.begin(), SkinIds.end(), unlocking) != SkinIds.end();
    // A known skin that is still locked keeps its place and its count of won levels.
    if (known && !IsSkinUnlock(unlocking)) return;
    // Progress towards an unknown or already unlocked skin could never unlock anything.
    Log::e("GameSkinManager:ConfigUnlockingSkin stored unlocking skin \"" + Log::Cut(unlocking) + "\" is " +
           (known ? "already unlocked" : "not a skin id") + "; choosing another");
  }
  if (GetLockSkinIds().empty()) return;
  PickUnlockingSkin();
}

bool GameSkinManager::IsSkinUnlock(std::string_view skinId) const {
  // The stored flag is read only for skins outside the default set, and a missing flag counts as
  // locked.
  return DefaultUnlockSkins.contains(skinId) || Data().GetBoolValue(KeyOf(Key::UnlockSkinPre, skinId), false);
}

bool GameSkinManager::IsSkinValid(std::string_view skinId) const {
  return DefaultValidSkins.contains(skinId) || Data().GetBoolValue(KeyOf(Key::SkinStatusPre, skinId), false);
}

void GameSkinManager::UnlockSkin(std::string_view skinId) {
  // The flag must be stored before the next skin is drawn; otherwise this one would still count as
  // locked and could be picked again.
  Data().SetBoolValue(KeyOf(Key::UnlockSkinPre, skinId), true);
  OnUnlockSkin(skinId);
}

void GameSkinManager::OnUnlockSkin(std::string_view skinId) {
  // Unlocking some other skin leaves the current unlocking skin and its progress alone.
  if (skinId != GetUnlockingSkinId()) return;
  PickUnlockingSkin();
}

void GameSkinManager::PickUnlockingSkin() {
  const std::vector<std::string> locked = GetLockSkinIds();
  if (locked.empty()) {
    // The empty id and -1 go together as the mark for no unlocking skin.
    Data().SetStringValue(Key::UnlockingSkin, "");
    Data().SetIntValue(Key::UnlockingSkinFinishLevels, -1);
    return;
  }
  Data().SetStringValue(Key::UnlockingSkin, locked[static_cast<size_t>(RandomIndex(locked.size()))]);
  // Progress belongs to one skin, so a new pick starts again from 0.
  Data().SetIntValue(Key::UnlockingSkinFinishLevels, 0);
}

void GameSkinManager::EnableSkin(std::string_view skinId) {
  // Stores the flag without looking at the unlock state; the two flags are independent.
  Data().SetBoolValue(KeyOf(Key::SkinStatusPre, skinId), true);
}

void GameSkinManager::SetSkin(std::string_view skinId) { Data().SetStringValue(Key::CurrentSkin, skinId); }

int GameSkinManager::GetSkinUnlockWay(std::string_view skinId) const {
  return Data().GetIntValue(KeyOf(Key::SkinUnlockWayPre, skinId), 0);
}

std::vector<std::string> GameSkinManager::GetLockSkinIds() const {
  std::vector<std::string> ids;
  for (const std::string& id : SkinIds)
    if (!IsSkinUnlock(id)) ids.push_back(id);
  return ids;
}

std::vector<std::string> GameSkinManager::GetUnlockSkinIds() const {
  std::vector<std::string> ids;
  for (const std::string& id : SkinIds)
    if (IsSkinUnlock(id)) ids.push_back(id);
  return ids;
}

std::string GameSkinManager::GetUnlockingSkinId() const { return Data().GetStringValue(Key::UnlockingSkin); }

int GameSkinManager::GetUnlockingSkinFinishLevels() const { return Data().GetIntValue(Key::UnlockingSkinFinishLevels); }

void GameSkinManager::AddUnlockingSkinFinishLevels(int n) {
  Data().SetIntValue(Key::UnlockingSkinFinishLevels, Saturating::Add(GetUnlockingSkinFinishLevels(), n, -1));
}

// Since this follows the current unlocked list, the goal rises from 3 to 5 as soon as the first
// skin is unlocked.
int GameSkinManager::UnlockSkinLevels() const { return GetUnlockSkinIds().empty() ? 3 : 5; }
