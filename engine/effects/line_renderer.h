#pragma once
// A line as data: points joined in order, drawn `width` units wide in one colour, for a renderer to draw.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  // World positions; otherwise the object's local space.
  bool worldSpace = true;
  // Units.
  float width = 0.02f;
  glm::vec4 color{1.0f};

  // New points start at the origin. Storage is kept when the count shrinks.
  void SetPositionCount(int count) { points_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  int PositionCount() const { return static_cast<int>(points_.size()); }
  void SetPosition(int index, glm::vec3 position) { points_.at(static_cast<size_t>(index)) = position; }
  glm::vec3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)); }
  const std::vector<glm::vec3>& Positions() const { return points_; }

 private:
  std::vector<glm::vec3> points_ = std::vector<glm::vec3>(2, glm::vec3(0.0f));
};

}  // namespace engine
