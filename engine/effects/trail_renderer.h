#pragma once
// A trail as data: the recent world positions of its object, each kept for `time` seconds of game time, for
// a renderer to draw as a ribbon from the oldest point (end width and colour) to the newest (start ones).
// Storage is a fixed ring of `capacity` points: no allocation per frame.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  double born = 0.0;  // game time, seconds
};

class TrailRenderer : public Component {
 public:
  // Seconds of game time a point stays.
  float time = 0.5f;
  // Units the object moves before a new point is kept.
  float minVertexDistance = 0.05f;
  // Units.
  float startWidth = 0.1f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  // While false no point is added; the kept ones still age away.
  bool emitting = true;

  // Points kept at most; set before the component is created. When full the oldest goes first.
  void SetCapacity(size_t points);
  void Clear();
  size_t PointCount() const { return count_; }
  // 0 is the oldest.
  const TrailPoint& Point(size_t index) const { return ring_[(head_ + index) % ring_.size()]; }
  // Seconds since the point was kept.
  float Age(size_t index) const;

  void OnCreate() override;
  void LateUpdate() override;

 private:
  std::vector<TrailPoint> ring_ = std::vector<TrailPoint>(64);
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace engine
