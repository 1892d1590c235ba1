#pragma once
// Every procedural picture the art makes, registered in one call at start-up: the skin icons
// ("Skin/Icon/<id>"), the environment icons ("Environment/Icon/<i>") and the flags ("Flag/<i>").
#include "engine/resources.h"

namespace art {

void RegisterArtPictures(engine::Resources& resources);

}  // namespace art
