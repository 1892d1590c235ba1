/*
 * Ties each scene name to the function that builds it; FirstScene returns kMainScene, which is one
 * of the names registered here.
 */
#include "scenes/scenes.h"

#include "engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/start_up_scenes.h"
#include "services/sdk_scene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register(kMainScene, BuildMainScene);
  engine.scenes().Register(SDKScene::SceneName, BuildSDKScene);
  engine.scenes().Register(kGameScene, BuildGameScene);
}

const char* FirstScene() { return kMainScene; }

}  // namespace scenes
