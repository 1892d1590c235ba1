#pragma once
// A notice shown while the device has had no network for 10 s without a break, hidden in the first frame
// the network is back. It keeps its object across scene loads, so one watcher serves the whole run; the
// start-up scene makes it once.
#include "engine/component.h"

namespace engine {
class GameObject;
}

class NoInternetDialog : public engine::Component {
 public:
  static constexpr float ShowAfterSeconds = 10.0f;

  // Scene-set: the notice itself.
  engine::GameObject* CanvasRef = nullptr;
  // Seconds of game time the network has been unreachable without a break.
  float Timer = 0.0f;

  // Keeps itself from the moment it is turned on, so the scene that turned it on may go at once.
  void OnCreate() override;
  void Update() override;
};
