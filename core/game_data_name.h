#pragma once
// Random display names for computer opponents, from the text resource "NameList" (one name per line).
#include <string>
#include <vector>

#include "core/game_data_manager.h"

struct GameDataManager::Name {
  // Empty until InitNameList; then the resource's pieces between line feeds, in file order.
  static std::vector<std::string> NameList;

  // Loads "NameList" afresh. A missing resource throws engine::ResourceError.
  static void InitNameList();
  // A uniformly random entry; loads the list on first use.
  static std::string GetRandomName();
};
