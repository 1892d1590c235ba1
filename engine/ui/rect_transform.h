#pragma once
// A rectangle of the interface canvas, placed relative to its parent's rectangle by anchors (0..1 of the
// parent), a pivot (0..1 of itself), an anchored position and a size delta, in canvas units. The object's
// Transform scale scales it about its pivot.
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/screen.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Where it is on screen, in pixels with y up.
  ScreenRect PixelRect() const;
  // Pixels per canvas unit here: the canvas scale factor times the scales above.
  glm::vec2 PixelScale() const;

  // Fills the parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

 private:
  struct Placement {
    ScreenRect rect;
    glm::vec2 scale;
  };
  Placement Place() const;
  // The whole screen at the canvas's scale (1 without a canvas).
  static Placement ScreenPlacement(const Screen& screen, const Canvas* canvas);
};

}  // namespace engine::ui
