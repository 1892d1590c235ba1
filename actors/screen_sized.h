#pragma once
// Keeps its object the same size on the screen however near or far the camera is: every frame its scale
// makes one unit of it show as `HeightShare` of the screen's height. Labels and name plates stay readable
// from the far views and never fill the screen from the near ones.
#include "engine/component.h"
#include "engine/render/renderables.h"

class ScreenSized : public engine::Component {
 public:
  // Scene-set.
  float HeightShare = 0.03f;

  void LateUpdate() override;
  // Pixels that one unit of the object covers on the screen's height.
  float PixelsPerUnit() const;

 private:
  const engine::Camera* camera_ = nullptr;
};
