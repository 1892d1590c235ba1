#pragma once
// The canvas's pointer handling: which element a point hits, and button presses (press and release over the
// same interactable button clicks it). The pointer is touch 0, or the mouse when there is no touch.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/component_list.h"
#include "engine/game_object.h"
#include "engine/input.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Button;
class Canvas;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // The topmost active graphic that catches rays at `pixel`, or null.
  GameObject* Raycast(glm::vec2 pixel) const;
  bool IsOverUI(glm::vec2 pixel) const { return Raycast(pixel) != nullptr; }
  // Canvases in drawing order (lowest sorting order first, then creation order).
  void Canvases(std::vector<Canvas*>& out) const;

  // Canvases tell the system they exist, from their create and destroy callbacks.
  void Register(Canvas& canvas);
  void Forget(Canvas& canvas);

  void ProcessInput(const Input& input);
  const Button* PressedButton() const;

 private:
  Button* ButtonAt(glm::vec2 pixel) const;
  Engine& engine_;
  ComponentList<Canvas> registered_;
  mutable std::vector<Canvas*> canvases_;  // reused by Raycast, which may run every frame
  ObjectId pressed_ = 0;
};

}  // namespace engine::ui
