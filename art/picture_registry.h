#pragma once
// Every procedural picture the art makes, registered in one call at start-up: the skin icons
// ("Skin/Icon/<id>"), the environment icons ("Environment/Icon/<i>"), the flags ("Flag/<i>") and the
// interface icons ("Icon/<name>").
#include "engine/resources.h"

namespace art {

void RegisterArtPictures(engine::Resources& resources);

}  // namespace art
