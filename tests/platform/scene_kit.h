#pragma once
// Small scene pieces for the window tests: boxes, a camera, a light, interface rectangles, and reading the
// colours of a drawn frame.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace platform::test {

inline engine::MeshRenderer& AddBox(engine::Engine& e, std::string name, glm::vec3 position, glm::vec3 size,
                                    glm::vec4 color) {
  auto& object = e.CreateObject(std::move(name));
  object.transform().SetLocalPosition(position);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*renderer.mesh, size, glm::vec4(1.0f));
  renderer.material.color = color;
  return renderer;
}

inline engine::Camera& AddCamera(engine::Engine& e, glm::vec3 position, glm::vec3 target, glm::vec4 sky) {
  auto& object = e.CreateObject("Camera");
  object.transform().SetLocalPosition(position);
  object.transform().LookAt(target);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.clearColor = sky;
  return camera;
}

inline engine::Light& AddLight(engine::Engine& e, glm::vec3 direction) {
  auto& object = e.CreateObject("Light");
  object.transform().LookAt(glm::normalize(direction));
  return object.AddComponent<engine::Light>();
}

inline engine::GameObject& AddCanvas(engine::Engine& e, int sortingOrder = 0) {
  auto& object = e.CreateObject("Canvas");
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return object;
}

// A rectangle anchored at `anchor` of its parent (0..1), with its pivot there too, canvas units.
inline engine::ui::RectTransform& AddRect(engine::Engine& e, engine::GameObject& parent, std::string name,
                                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& object = e.CreateObject(std::move(name), &parent.transform());
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// A drawn frame, read with y up from the bottom-left as the engine's pixels are.
struct Frame {
  engine::Picture picture;
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(picture.height - 1 - y) * picture.width + x) * 4;
    return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.0f;
  }
  glm::vec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels of the rectangle [x0, x1) x [y0, y1) for which `test` holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

// Same hue and saturation whatever the light: colours compared by their share of each channel.
inline bool LooksLike(glm::vec3 pixel, glm::vec3 base, float tolerance = 0.07f) {
  const auto share = [](glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); };
  return pixel.r + pixel.g + pixel.b > 0.2f && glm::distance(share(pixel), share(base)) < tolerance;
}

inline float Luma(glm::vec3 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace platform::test
