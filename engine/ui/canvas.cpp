/*
 * Computes a canvas's scale factor and keeps it registered with the UI system from creation to
 * destruction.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

float Canvas::ScaleFactor() const {
  if (scalerSource && scalerSource != this) return scalerSource->ScaleFactor();
  const Screen& s = engine().screen();
  const float w = std::log2(static_cast<float>(s.width) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(s.height) / referenceResolution.y);
  // Blending logarithms balances opposite ratios: width 2 and height 0.5 at match 0.5 give 1, not
  // 1.25.
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

void Canvas::OnCreate() { engine().ui().Register(*this); }
void Canvas::OnDestroy() { engine().ui().Forget(*this); }

}  // namespace engine::ui
