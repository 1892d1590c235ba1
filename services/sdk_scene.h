#pragma once
// The component of the "SDK" scene: it starts the publisher SDK and, when the SDK is ready, starts the
// adverts, applies the A/B group and moves on to the "Game" scene. The scene is visited once per run.
//   group 1: the no-internet watcher is turned on; 2: challenge levels; 3: the opponent's error floor is 0.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class SDKScene : public engine::Component {
 public:
  static constexpr const char* SceneName = "SDK";
  static constexpr const char* NextScene = "Game";

  // Scene-set: the no-internet watcher, off until the A/B group turns it on.
  engine::GameObject* NoInternetDialog = nullptr;

  void OnCreate() override;
  void Start() override;
  // The publisher SDK starts on the frames of this scene.
  void Update() override;

  void OnHalvaneReadyEvent();
  void InitAds();
  void InitABTest();
  void InitGameConfig();
};
