#pragma once
// The character of a thrower: the placeholder dart in its hand (where a new dart sits and where the throw
// path starts), the animator whose throw clip releases the dart, and the parts the first-person view hides.
#include "engine/component.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

class PlayerModel : public engine::Component {
 public:
  // Scene-set.
  // Child of the hand: its local pose is a new dart's; its world position starts the throw path.
  engine::GameObject* DartInHand = nullptr;
  // Understands the triggers "ThrowA", "Dance", "Sad", "PrepareThrow" and "Carrying"; the throw clip raises
  // "OnThrowDart" at the frame the hand lets go. Its object carries the QuillfenGames::AniEvent forwarder.
  engine::Animator* AnimatorRef = nullptr;
  engine::GameObject* HeadTransform = nullptr;
  engine::MeshRenderer* BodyRenderer = nullptr;
};
