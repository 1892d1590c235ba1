#pragma once
// Per-frame input state, filled by the backend (window, headless runner or test) before each frame.
// Positions are in pixels with y up from the bottom-left corner of the screen.
#include <array>
#include <bitset>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1.0f;
};

// Key codes: printable keys are their upper-case ASCII code ('A', '1', ' '); the rest are named here.
namespace key {
constexpr int Escape = 256, Enter = 257, Tab = 258, Backspace = 259, Right = 262, Left = 263, Down = 264, Up = 265;
constexpr int Count = 512;
}  // namespace key

class Input {
 public:
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  glm::vec2 mousePosition() const { return mousePosition_; }
  // Left button only: went down this frame, is held, went up this frame.
  bool GetMouseButtonDown() const { return mouseDown_; }
  bool GetMouseButton() const { return mouseHeld_; }
  bool GetMouseButtonUp() const { return mouseUp_; }
  bool GetKeyDown(int keyCode) const { return keyCode >= 0 && keyCode < key::Count && keysDown_[keyCode]; }

  // Is this finger (or -1 for the mouse) over an element of the interface canvas that catches rays?
  bool IsPointerOverUI(int pointerId) const;
  void SetPointerOverUITest(std::function<bool(glm::vec2)> test) { overUi_ = std::move(test); }

  // Backend side. BeginFrame clears the one-frame flags; the backend then reports this frame.
  void BeginFrame();
  void SetTouches(const std::vector<Touch>& touches) { touches_ = touches; }
  void SetMouse(glm::vec2 position, bool held);
  void PressKey(int keyCode);

 private:
  std::vector<Touch> touches_;
  glm::vec2 mousePosition_{0.0f};
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  std::bitset<key::Count> keysDown_;
  std::function<bool(glm::vec2)> overUi_;
};

}  // namespace engine
