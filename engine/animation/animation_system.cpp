#include "engine/animation/animation_system.h"

namespace engine {

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;
void AnimationSystem::Advance(float) {}

}  // namespace engine
