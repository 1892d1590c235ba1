#pragma once
// Procedural pictures of the game scene, registered in the engine's Resources: the environment icons
// ("Environment/Icon/0" ...) and the opponents' flags ("Flag/0" ...).
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace scenes {

// Registers every picture (again on each call: the same pictures).
void RegisterGamePictures(engine::Resources& resources);
std::string EnvironmentIconPath(int index);
// The flag pictures' paths, in order.
const std::vector<std::string>& FlagPaths();

}  // namespace scenes
