/*
 * Reparents a rectangle by noting its pivot in pixels, then turning that point into an anchored
 * position under the new parent.
 */
#include "ui/ui_place.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace ui_place {

void SetParentKeepingScreenPlace(engine::GameObject& object, engine::Transform* parent) {
  auto* rect = object.GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    object.transform().SetParent(parent, false);
    return;
  }
  // Measured before SetParent, because the new parent can shift the rectangle on screen.
  const engine::ScreenRect was = rect->PixelRect();
  const glm::vec2 pivotPixel = was.min + rect->pivot * was.Size();
  object.transform().SetParent(parent, false);
  const auto* parentRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!parentRect) return;
  const engine::ScreenRect area = parentRect->PixelRect();
  const glm::vec2 scale = parentRect->PixelScale();
  // Guards the division below; the object is already under its new parent by then and keeps its
  // old anchored position.
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  // The anchor point of a rectangle anchored at one point, in pixels.
  const glm::vec2 anchor = area.min + rect->anchorMin * area.Size();
  // With the pivot at 500 px, the anchor at 400 px and a scale of 2, the position becomes 50.
  rect->anchoredPosition = (pivotPixel - anchor) / scale;
}

}  // namespace ui_place
