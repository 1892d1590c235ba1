#pragma once
// What the canvas draws: images (colour, picture, fill) and texts. Both can catch rays (block touches).
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // A picture from Resources ("Skin/Icon/3"), or a built-in shape: "" rectangle, "round" rounded
  // rectangle, "circle".
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0..1 of the picture shown, from the left, the bottom, or clockwise from the top.
  float fillAmount = 1.0f;
  bool preserveAspect = false;
};

class Text : public Graphic {
 public:
  enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
  Text() { raycastTarget = false; }
  std::string text;
  // Canvas units.
  float fontSize = 40.0f;
  Align alignment = Align::MiddleCenter;
  bool bold = true;
  // Dark outline for text over the scene.
  bool outline = false;
  // A text wider than its rectangle is drawn smaller so that it fits on one line (names, prices).
  bool shrinkToFit = false;
};

class Button : public Component {
 public:
  bool interactable = true;
  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls the listeners, as a release over the button does.
  void Click();
  // Held down by the pointer right now (for the pressed look).
  bool IsPressed() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::ui
