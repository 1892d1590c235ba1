#pragma once
// Character rigs of simple parts: hips, torso, head with hair and hat, two arms and two legs, each a bone
// named as character_clips.h says, with an animator on the root. A thrower's right hand holds the marker of
// the dart in the hand.
#include <string>

#include "scenes/tuning/thrower_tuning.h"

namespace engine {
class Animator;
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace scenes {

struct CharacterRig {
  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* head = nullptr;
  // The torso, the renderer the first-person view makes see-through.
  engine::MeshRenderer* body = nullptr;
  // Where a new dart sits in the right hand (thrower rigs only).
  engine::GameObject* dartInHand = nullptr;
};

// A thrower facing +z with its feet at the root; the animator plays the thrower's clips and its events
// reach an AniEvent on the root.
CharacterRig BuildThrower(engine::Engine& engine, const tuning::throwers::CharacterLook& look,
                          engine::Transform* parent);
// A smaller spectator with the crowd's clips, for the stands.
CharacterRig BuildSpectator(engine::Engine& engine, const tuning::throwers::CharacterLook& look, std::string name,
                            engine::Transform* parent);

}  // namespace scenes
