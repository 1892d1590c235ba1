#pragma once
// Advances every registered animator once per frame (the engine's frame step 6) and so fires clip events.
// Animators register themselves when created and leave when destroyed; inactive or disabled ones stand
// still. They step in the order they registered.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
 public:
  AnimationSystem();
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // `seconds` of game time (the scaled frame step); animators set to real time take the unscaled step.
  void Advance(float seconds);

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t Count() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
  // Walked instead of animators_: one created during the walk waits for the next frame.
  std::vector<Animator*> snapshot_;
};

}  // namespace engine
