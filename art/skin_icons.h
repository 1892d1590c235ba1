#pragma once
// The skin icons: each skin's pendant drawn on a rounded, softly coloured card, 128 x 128 RGBA, registered
// as "Skin/Icon/" + id for the ids "0" to "11".
#include <string>

#include "engine/resources.h"

namespace art {

constexpr const char* kSkinIconPrefix = "Skin/Icon/";
constexpr int kSkinIconPixels = 128;

std::string SkinIconPath(int index);
engine::Picture PaintSkinIcon(int index);
// Registers all twelve (again on each call: the same pictures).
void RegisterSkinIcons(engine::Resources& resources);

}  // namespace art
