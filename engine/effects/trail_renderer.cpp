/*
 * Keeps recent positions in a ring with the oldest at head_: a late update first drops expired
 * points there, then, while emitting, adds the current position if it is far enough from the
 * newest.
 */
#include "engine/effects/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/engine.h"

namespace engine {

void TrailRenderer::SetCapacity(size_t points) {
  ring_.assign(std::max<size_t>(points, 2), TrailPoint{});
  Clear();
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

float TrailRenderer::Age(size_t index) const {
  return static_cast<float>(engine().time().time - Point(index).born);
}

void TrailRenderer::OnCreate() { Clear(); }

void TrailRenderer::LateUpdate() {
  const double now = engine().time().time;
  // Points are stored in time order, so the first one still young ends the search.
  while (count_ > 0 && now - ring_[head_].born >= static_cast<double>(time)) {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  if (!emitting) return;
  const glm::vec3 here = transform().Position();
  if (count_ > 0 && glm::distance(Point(count_ - 1).position, here) < minVertexDistance) return;
  if (count_ == ring_.size()) {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  // Wraps round: head 60 with 10 points in a ring of 64 writes slot 6.
  ring_[(head_ + count_) % ring_.size()] = {here, now};
  ++count_;
}

}  // namespace engine
