#pragma once
// Turns the left mouse button into touch 0, as a phone reports a finger: Began on the press, Moved or
// Stationary while held, Ended on the release (Canceled when the window loses the pointer), each on a frame of
// its own. A press and release between two frames still gives a Began frame and then an Ended frame.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input.h"

namespace platform {

class MouseTouch {
 public:
  MouseTouch() { touches_.reserve(1); }

  // Window events between frames; positions in pixels, y up.
  void Press(glm::vec2 pixel);
  void Release(glm::vec2 pixel);
  void Move(glm::vec2 pixel);
  // The window lost focus or the cursor: a held finger is cancelled.
  void Cancel();

  // Once per frame, before Engine::Tick: sets this frame's touches and the mouse.
  void Report(engine::Input& input);
  bool FingerDown() const { return finger_; }

 private:
  glm::vec2 position_{0.0f};   // the cursor now
  glm::vec2 pressedAt_{0.0f};  // where the pending press happened
  glm::vec2 releasedAt_{0.0f};
  glm::vec2 reported_{0.0f};   // the finger's position last frame
  bool pressPending_ = false;
  bool releasePending_ = false;
  bool cancelPending_ = false;
  bool finger_ = false;  // Began was reported and Ended/Canceled not yet
  std::vector<engine::Touch> touches_;
};

}  // namespace platform
