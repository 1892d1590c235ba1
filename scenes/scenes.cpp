#include "scenes/scenes.h"

#include "engine/engine.h"
#include "scenes/game_scene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register(kGameScene, BuildGameScene);
}

const char* FirstScene() { return kGameScene; }

}  // namespace scenes
