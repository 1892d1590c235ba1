#include "engine/input.h"

namespace engine {

bool Input::IsPointerOverUI(int pointerId) const {
  if (!overUi_) return false;
  if (pointerId < 0) return overUi_(mousePosition_);
  for (const Touch& t : touches_)
    if (t.fingerId == pointerId) return overUi_(t.position);
  return false;
}

void Input::BeginFrame() {
  mouseDown_ = mouseUp_ = false;
  keysDown_.reset();
}

void Input::SetMouse(glm::vec2 position, bool held) {
  // The edges add up until BeginFrame: a backend may report more than once per frame.
  mousePosition_ = position;
  mouseDown_ |= held && !mouseHeld_;
  mouseUp_ |= !held && mouseHeld_;
  mouseHeld_ = held;
}

void Input::PressKey(int keyCode) {
  if (keyCode >= 0 && keyCode < key::Count) keysDown_[keyCode] = true;
}

}  // namespace engine
