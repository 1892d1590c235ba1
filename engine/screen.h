#pragma once
// The drawable surface: size in pixels and the safe area (the part not covered by notches or bars).
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  // The part inside both; empty (max <= min) when they do not meet.
  ScreenRect Intersect(const ScreenRect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

struct Screen {
  int width = 540;
  int height = 960;
  ScreenRect safeArea{{0, 0}, {540, 960}};
  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
  }
};

}  // namespace engine
