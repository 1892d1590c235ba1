#pragma once
// The component of the first scene: it only moves on to the "SDK" scene.
#include "engine/component.h"

class MainScene : public engine::Component {
 public:
  void Start() override;
  void StartSDKScene();
};
