#pragma once
// Turns the engine's touch (or mouse) state, polled once per frame, into touch down, move, up and click
// callbacks. Positions are screen pixels (y up from the bottom-left) with z = 0. Only the first touch counts.
// A press that begins over the interface is ignored; one that began on the playfield keeps producing moves
// and its up even over the interface.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/input.h"

namespace QuillfenGames {

class InputHelper {
 public:
  using TouchOperation = std::function<void(glm::vec3 position)>;

  // Any of them may be empty or replaced at any time.
  TouchOperation OnTouchDown;
  TouchOperation OnTouchMove;
  TouchOperation OnTouchUp;
  TouchOperation OnClick;

  // Milliseconds since 1970-01-01 UTC of the last down and the last up.
  int64_t TouchDownTime = 0;
  int64_t TouchUpTime = 0;
  // Pressure of the first touch, refreshed every frame that has one.
  float Pressure = 1.0f;
  // Set from an accepted mouse press until its release.
  bool FixMouseBegan = false;

  // The touch path; call once per frame.
  void TouchInput();
  // The mouse path (left button), with the same outputs; call once per frame.
  void MouseInput();

  void OnUserTouchDown(glm::vec3 position);
  void OnUserTouchMove(glm::vec3 position);
  // Also clicks when the up comes at most 100 ms (wall clock) after the last down.
  void OnUserTouchUp(glm::vec3 position);
  void OnUserClick(glm::vec3 position);

  // Milliseconds since 1970-01-01 UTC, as TimeUtil::GetTimestamp.
  int64_t GetTimestamp() const;

 private:
  // Phase of the first touch after the last frame that was processed.
  engine::TouchPhase preTouchPhase = engine::TouchPhase::Began;
  // Set from an accepted touch begin until a touch ends (a cancel leaves it set).
  bool fixTouchBegan = false;
};

}  // namespace QuillfenGames
