/*
 * Copies Color into the clear colour of the camera it finds, and does nothing without one.
 */
#include "scenes/sky_color.h"

#include "engine/engine.h"
#include "engine/render/renderables.h"

namespace scenes {

void SkyColor::OnCreate() {
  if (auto* camera = engine().FindComponent<engine::Camera>()) camera->clearColor = Color;
}

}  // namespace scenes
