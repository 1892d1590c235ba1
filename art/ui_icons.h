#pragma once
// Small interface icons, 96 x 96 RGBA: the advert mark of buttons that play a rewarded advert, the coin, the
// champion's cup. Registered under "Icon/<name>".
#include <string>

#include "engine/resources.h"

namespace art {

inline constexpr const char* kAdvertIcon = "Icon/Advert";
inline constexpr const char* kCoinIcon = "Icon/Coin";
inline constexpr const char* kCupIcon = "Icon/Cup";
inline constexpr int kUiIconPixels = 96;

engine::Picture PaintAdvertIcon();
engine::Picture PaintCoinIcon();
engine::Picture PaintCupIcon();
void RegisterUiIcons(engine::Resources& resources);

}  // namespace art
