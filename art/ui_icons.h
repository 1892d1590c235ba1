#pragma once
// Small interface icons, 96 x 96 RGBA: the advert mark of buttons that play a rewarded advert, the coin, the
// champion's cup, the three boosters and the two upgrades. Registered under "Icon/<name>".
#include <string>

#include "engine/resources.h"

namespace art {

inline constexpr const char* kAdvertIcon = "Icon/Advert";
inline constexpr const char* kCoinIcon = "Icon/Coin";
inline constexpr const char* kCupIcon = "Icon/Cup";
inline constexpr const char* kAddDartIcon = "Icon/AddDart";
inline constexpr const char* kSuperDartIcon = "Icon/SuperDart";
inline constexpr const char* kTakeAwayIcon = "Icon/TakeAway";
inline constexpr const char* kOfflineProfitIcon = "Icon/OfflineProfit";
inline constexpr const char* kShockWaveIcon = "Icon/ShockWave";
inline constexpr int kUiIconPixels = 96;

engine::Picture PaintAdvertIcon();
engine::Picture PaintCoinIcon();
engine::Picture PaintCupIcon();
engine::Picture PaintBoosterIcon(const char* name);
void RegisterUiIcons(engine::Resources& resources);

}  // namespace art
