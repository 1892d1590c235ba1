#include "core/input_helper.h"

#include "core/time_util.h"
#include "engine/engine.h"

namespace QuillfenGames {
namespace {

constexpr int64_t kClickMaxMs = 100;
constexpr int kMousePointerId = -1;

}  // namespace

void InputHelper::TouchInput() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() == 0) return;

  const engine::Touch& touch = input.GetTouch(0);
  Pressure = touch.pressure;
  // Tested every frame, so a press that began over the interface stays ignored while it is there.
  if (input.IsPointerOverUI(touch.fingerId) && !fixTouchBegan) return;

  const engine::TouchPhase phase = touch.phase;
  const glm::vec3 position(touch.position.x, touch.position.y, 0.0f);
  using engine::TouchPhase;
  if (phase == TouchPhase::Began) {
    fixTouchBegan = true;
    OnUserTouchDown(position);
  }
  if (phase == TouchPhase::Moved) {
    if (OnTouchMove) OnTouchMove(position);
  }
  if (phase == TouchPhase::Ended && preTouchPhase != TouchPhase::Ended) {
    OnUserTouchUp(position);
    fixTouchBegan = false;
  }
  // A finger held still keeps producing one move per frame.
  if (phase == TouchPhase::Stationary && preTouchPhase != TouchPhase::Ended) {
    if (OnTouchMove) OnTouchMove(position);
  }
  preTouchPhase = phase;
}

void InputHelper::MouseInput() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.IsPointerOverUI(kMousePointerId) && !FixMouseBegan) return;

  const glm::vec3 position(input.mousePosition().x, input.mousePosition().y, 0.0f);
  // In this order, the press frame gives a down and no move, the release frame an up and no move.
  if (input.GetMouseButton() && FixMouseBegan) {
    if (OnTouchMove) OnTouchMove(position);
  }
  if (input.GetMouseButtonDown()) {
    OnUserTouchDown(position);
    FixMouseBegan = true;
  }
  if (input.GetMouseButtonUp() && FixMouseBegan) {
    OnUserTouchUp(position);
    FixMouseBegan = false;
  }
}

void InputHelper::OnUserTouchDown(glm::vec3 position) {
  TouchDownTime = GetTimestamp();
  if (OnTouchDown) OnTouchDown(position);
}

void InputHelper::OnUserTouchMove(glm::vec3 position) {
  if (OnTouchMove) OnTouchMove(position);
}

void InputHelper::OnUserTouchUp(glm::vec3 position) {
  TouchUpTime = GetTimestamp();
  if (OnTouchUp) OnTouchUp(position);
  if (TouchUpTime - TouchDownTime <= kClickMaxMs) {
    if (OnClick) OnClick(position);
  }
}

void InputHelper::OnUserClick(glm::vec3 position) {
  if (OnClick) OnClick(position);
}

int64_t InputHelper::GetTimestamp() const { return TimeUtil::GetTimestamp(); }

}  // namespace QuillfenGames
