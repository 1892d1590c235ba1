#pragma once
// The root of an interface overlay. Its scaler maps canvas units to pixels: at the reference resolution one
// unit is one pixel; otherwise the factor follows the width (match 0), the height (match 1) or a blend.
#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  // Higher orders draw on top and catch rays first.
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;

  // When set, the scaler follows this canvas's (reference and match), so overlays of one screen scale alike.
  const Canvas* scalerSource = nullptr;

  float ScaleFactor() const;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace engine::ui
