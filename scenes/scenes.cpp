#include "scenes/scenes.h"

#include "engine/engine.h"
#include "scenes/demo_scene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) { engine.scenes().Register(kDemoScene, BuildDemoScene); }

const char* FirstScene() { return kDemoScene; }

}  // namespace scenes
