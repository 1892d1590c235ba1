#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace engine {

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::Advance(float seconds) {
  snapshot_.assign(animators_.begin(), animators_.end());
  // Components are freed only in the end-of-frame flush, so every pointer here stays valid; one that
  // left during the walk is skipped by its flag.
  for (Animator* animator : snapshot_) {
    if (!animator->registered_ || !animator->IsActiveAndEnabled()) continue;
    animator->Advance(animator->unscaledTime ? animator->engine().time().unscaledDeltaTime : seconds);
  }
}

}  // namespace engine
