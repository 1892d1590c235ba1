/*
 * Loads the SDK scene as soon as the component starts.
 */
#include "services/main_scene.h"

#include "engine/engine.h"
#include "services/sdk_scene.h"

void MainScene::Start() { StartSDKScene(); }

void MainScene::StartSDKScene() { engine().scenes().LoadScene(SDKScene::SceneName); }
