/*
 * Sizes a ring to the nearest dart's horizontal distance from the world origin and colours it by
 * that dart's side. Show chooses the dart and applies it at once through Update, which then
 * follows the dart every frame and lets go of it when it leaves play.
 */
#include "actors/closeness_ring.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "actors/dart.h"
#include "engine/engine.h"

void ClosenessRing::Show(const Dart* nearest) {
  // Showing the same dart again must not restart the growth.
  if (nearest != nearest_) grown_ = 0.0f;
  nearest_ = nearest;
  Update();
}

float ClosenessRing::ShownRadius() const { return Circle ? Circle->Radius() : 0.0f; }

void ClosenessRing::Update() {
  // The dart may leave play (knocked off, taken away) before the next scoring says so.
  if (nearest_ && (nearest_->FallDart || nearest_->gameObject().IsDestroying())) nearest_ = nullptr;
  if (Renderer) Renderer->visible = nearest_ != nullptr;
  if (!nearest_ || !Circle) return;
  // A growth time of zero or less skips the division and shows the full ring at once.
  grown_ = GrowSeconds > 0.0f ? std::min(grown_ + engine().time().deltaTime / GrowSeconds, 1.0f) : 1.0f;
  const glm::vec3 at = nearest_->transform().Position();
  // Fast at first, then slowing: at half the time the ring has 0.75 of its radius.
  const float eased = 1.0f - (1.0f - grown_) * (1.0f - grown_);
  Circle->SetRadius(glm::length(glm::vec2(at.x, at.z)) * eased);
  if (nearest_->DartType >= 0 && nearest_->DartType < static_cast<int>(SideColors.size())) {
    engine::RingShape shape = Circle->Shape();
    const glm::vec4 color = SideColors[static_cast<size_t>(nearest_->DartType)];
    if (shape.color != color) {
      shape.color = color;
      Circle->SetShape(shape);
    }
  }
}
