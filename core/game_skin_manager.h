#pragma once
// Bookkeeping of the twelve dart skins: locked -> unlocked (won levels while it is the unlocking skin) ->
// usable (coins or a rewarded advert, by the way assigned at the first start) -> selected. Everything lives
// in the data store; a skin id is the decimal text "0" to "11", and an empty id means none (the default
// dart).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/skin_catalogue.h"

class GameSkinManager {
 public:
  static constexpr int SkinUnlockWayCoin = SkinCatalogue::UnlockWayCoin;
  static constexpr int SkinUnlockWayAd = SkinCatalogue::UnlockWayAd;

  // Made on first use, which runs Init; needs a running engine (data store, random).
  static GameSkinManager& Instance();

  // "0", "1", ... "11".
  std::vector<std::string> SkinIds;
  bool Inited = false;
  // Skins that count as unlocked, or usable, without a stored flag. Both empty: every skin starts locked.
  std::set<std::string, std::less<>> DefaultUnlockSkins;
  std::set<std::string, std::less<>> DefaultValidSkins;

  // Once only (later calls do nothing): the ids, the unlock ways (first start of the installation) and the
  // unlocking skin.
  void Init();

  bool IsSkinUnlock(std::string_view skinId) const;
  bool IsSkinValid(std::string_view skinId) const;
  // Stores the unlock flag; when it was the unlocking skin, a random locked skin (or none) takes its place.
  void UnlockSkin(std::string_view skinId);
  // Stores the usable flag.
  void EnableSkin(std::string_view skinId);
  // Stores the selected skin; empty for the default dart.
  void SetSkin(std::string_view skinId);
  // Way of making an unlocked skin usable: SkinUnlockWayCoin or SkinUnlockWayAd (0 before Init).
  int GetSkinUnlockWay(std::string_view skinId) const;

  // In SkinIds order.
  std::vector<std::string> GetLockSkinIds() const;
  std::vector<std::string> GetUnlockSkinIds() const;
  // Empty when every skin is unlocked.
  std::string GetUnlockingSkinId() const;
  // Won levels counted towards the unlocking skin; -1 when there is none.
  int GetUnlockingSkinFinishLevels() const;
  void AddUnlockingSkinFinishLevels(int n);
  // Won levels that unlock the unlocking skin: 3 while no skin is unlocked, 5 after.
  int UnlockSkinLevels() const;

 private:
  GameSkinManager();
  void InitDefaultIds();
  void InitSkinUnlockWay();
  void ConfigUnlockingSkin();
  void OnUnlockSkin(std::string_view skinId);
  // Stores a random locked skin with a count of 0, or none with -1 when every skin is unlocked.
  void PickUnlockingSkin();
};
