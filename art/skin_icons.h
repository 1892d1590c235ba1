#pragma once
// The skin icons: each skin's pendant drawn on a rounded, softly coloured card, 128 x 128 RGBA, registered
// under the skin catalogue's icon paths ("Skin/Icon/" + id).
#include <string>

#include "engine/resources.h"

namespace art {

constexpr int kSkinIconPixels = 128;

std::string SkinIconPath(int index);
engine::Picture PaintSkinIcon(int index);
// Registers all twelve (again on each call: the same pictures).
void RegisterSkinIcons(engine::Resources& resources);

}  // namespace art
