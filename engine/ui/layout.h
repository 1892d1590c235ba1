#pragma once
// Layout helpers: a grid of equal cells for the active children, and a rectangle kept on the safe area.
#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine::ui {

// Lays active children out left to right, top to bottom, `columns` per row, centred in the rectangle.
class GridLayoutGroup : public Component {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  int columns = 1;
  void Layout();
  void LateUpdate() override { Layout(); }
  void Start() override { Layout(); }
};

// Clips its subtree to its own rectangle: what lies outside is neither drawn nor hit (a scrolling list's
// window).
class RectMask : public Component {};

// Keeps its rectangle on the screen's safe area.
class SafeArea : public Component {
 public:
  void Apply();
  void OnCreate() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace engine::ui
