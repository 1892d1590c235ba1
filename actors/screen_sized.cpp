/*
 * LateUpdate turns the wanted pixel size into world units at the object's current depth, then
 * divides out the parent's scale.
 */
#include "actors/screen_sized.h"

#include <glm/geometric.hpp>

#include "actors/screen_projection.h"
#include "engine/engine.h"

void ScreenSized::LateUpdate() {
  if (!camera_) camera_ = engine().FindComponent<engine::Camera>();
  if (!camera_) return;
  const float depth = glm::dot(transform().Position() - camera_->transform().Position(), camera_->transform().Forward());
  // Behind or at the camera nothing shows; keep the last size.
  if (depth <= 0.01f) return;
  const float wanted = PixelsPerUnit() * UnitsPerPixel(*camera_, engine().screen(), depth);
  const engine::Transform* parent = transform().Parent();
  const float parentScale = parent ? parent->LossyScale().x : 1.0f;
  // A wanted scale of 0.6 under a parent scaled 2 gives 0.3 locally; a zero or negative parent
  // scale is left out.
  transform().SetLocalScale(glm::vec3(parentScale > 0.0f ? wanted / parentScale : wanted));
}

float ScreenSized::PixelsPerUnit() const { return HeightShare * static_cast<float>(engine().screen().height); }
