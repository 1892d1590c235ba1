#pragma once
// Advances every animator and fires clip events.
namespace engine {

class AnimationSystem {
 public:
  AnimationSystem();
  ~AnimationSystem();
  // `seconds` of game time.
  void Advance(float seconds);
};

}  // namespace engine
