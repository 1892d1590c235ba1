#pragma once
// Registers every scene of the game with the engine's scene manager.
namespace engine {
class Engine;
}

namespace scenes {

void RegisterScenes(engine::Engine& engine);

}  // namespace scenes

namespace scenes {

// The scene a launch starts with.
const char* FirstScene();

}  // namespace scenes
