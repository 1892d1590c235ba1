/*
 * Resolves a rectangle to screen pixels by recursing up the parent chain and applying anchors,
 * sizes and scale on the way back. The recursion ends at an object with a Canvas, or at one whose
 * parent has no rectangle. Nothing is cached, so a changed field shows at the next query.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

RectTransform::Placement RectTransform::ScreenPlacement(const Screen& screen, const Canvas* canvas) {
  const float f = canvas ? canvas->ScaleFactor() : 1.0f;
  return {{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}, {f, f}};
}

RectTransform::Placement RectTransform::Place() const {
  const Screen& screen = engine().screen();
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) return ScreenPlacement(screen, canvas);
  Placement parent = ScreenPlacement(screen, nullptr);
  if (Transform* p = transform().Parent()) {
    // A canvas object without a rectangle of its own still scales what it holds.
    if (const auto* rect = p->gameObject().GetComponent<RectTransform>())
      parent = rect->Place();
    else if (const auto* canvas = p->gameObject().GetComponent<Canvas>())
      parent = ScreenPlacement(screen, canvas);
  }
  const glm::vec2 local(transform().LocalScale());
  const glm::vec2 scale = parent.scale * local;
  const glm::vec2 parentSize = parent.rect.Size();
  const glm::vec2 aMin = parent.rect.min + parentSize * anchorMin;
  const glm::vec2 aMax = parent.rect.min + parentSize * anchorMax;
  // The anchor span is already in pixels and takes only the local scale; sizeDelta is in canvas
  // units and takes the full one. At scale 2, a 1000-pixel span with sizeDelta -20 gives 960.
  const glm::vec2 size = (aMax - aMin) * local + sizeDelta * scale;
  const glm::vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition * parent.scale;
  ScreenRect rect;
  rect.min = pivotPoint - size * pivot;
  rect.max = rect.min + size;
  return {rect, scale};
}

ScreenRect RectTransform::PixelRect() const { return Place().rect; }
glm::vec2 RectTransform::PixelScale() const { return Place().scale; }

}  // namespace engine::ui
