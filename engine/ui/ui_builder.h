#pragma once
// Small helpers that lay out canvas elements in code, as a scene editor would: a rectangle at a place, an
// image, a text, a button with a label. Sizes and positions are canvas units.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/graphics.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace engine::ui::build {

// Where a rectangle sits in its parent: anchor and pivot (0..1), anchored position and size (canvas units).
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
};

struct Font {
  float size = 40.0f;
  glm::vec4 color{1.0f};
  bool outline = false;
  engine::ui::Text::Align alignment = engine::ui::Text::Align::MiddleCenter;
  bool shrinkToFit = false;
};

// An object with a rectangle at `place` under `parent`.
engine::GameObject& Rect(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place);
// An object whose rectangle fills `parent`.
engine::GameObject& Stretched(engine::Engine& engine, std::string name, engine::Transform* parent);
engine::ui::RectTransform& RectOf(engine::GameObject& object);

// Decorative images let touches through to the game; only buttons and blocking layers catch them.
engine::ui::Image& AddImage(engine::GameObject& object, std::string_view sprite, glm::vec4 color,
                            bool catchesTouches = false);
engine::ui::Text& AddText(engine::GameObject& object, std::string_view text, const Font& font);
engine::ui::Text& Label(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                        std::string_view text, const Font& font);
// A rounded button of `color` with a centred label (child "Label") that calls `onClick`.
engine::ui::Button& Button(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                           glm::vec4 color, std::string_view label, const Font& font, std::function<void()> onClick);

}  // namespace engine::ui::build
