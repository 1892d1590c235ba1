#pragma once
// The scenes a launch passes before the "Game" scene: the first scene, which only moves on, and the "SDK"
// scene, a splash shown while the publisher SDK starts, holding the no-internet watcher (off until the A/B
// group turns it on).
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kSplash = "Splash";

void BuildMainScene(engine::Engine& engine);
void BuildSDKScene(engine::Engine& engine);

}  // namespace scenes
