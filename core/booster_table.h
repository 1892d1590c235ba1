#pragma once
// The three boosters, one row each: the name that completes its use-count key, its price once the free first
// use is spent, and the event that applies it. Adding a booster means adding a row.
//   const Booster& b = BoosterTable::Of(BoosterKind::TakeAway);  // b.price == 350
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_data_price.h"
#include "core/message_system_events.h"

enum class BoosterKind { AddDart, SuperDart, TakeAway };

struct Booster {
  BoosterKind kind;
  // "GameDataManager.BufferUsedCount-" + name counts its uses.
  std::string_view name;
  int32_t price;
  std::string_view event;
};

namespace BoosterTable {

inline constexpr std::array<Booster, 3> Rows{{
    {BoosterKind::AddDart, "AddDart", GameDataManager::Price::AddDart, MessageSystemEvents::Game::AddDart},
    {BoosterKind::SuperDart, "SuperDart", GameDataManager::Price::SuperDart, MessageSystemEvents::Game::SuperDart},
    {BoosterKind::TakeAway, "TakeAway", GameDataManager::Price::TakeAway, MessageSystemEvents::Game::TakeAway},
}};

constexpr const Booster& Of(BoosterKind kind) { return Rows[static_cast<size_t>(kind)]; }
// The stored use count's key (built once).
const std::string& UsedCountKey(BoosterKind kind);
int32_t UsedCount(BoosterKind kind);
// One more use, stored at once.
void CountUse(BoosterKind kind);

}  // namespace BoosterTable
