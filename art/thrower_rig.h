#pragma once
// Character rigs of simple parts: a friendly low-poly figure about 6 units tall, feet at the root's origin,
// facing +z. Bones (child objects, keyed by the clips of thrower_clips.h):
//
//   <root>                 the Animator
//     Hips                 raised for bobs and jumps; the legs hang from it
//       Spine              the body renderer (torso and hips; the first-person view swaps its material)
//         Head             head, face, hair and hat (the first-person view scales it to 0)
//         UpperArmR        shoulder to elbow, hanging along -y at rest
//           ForearmR       elbow to wrist, with the hand's mesh
//             HandR        the right hand
//               DartHolder (throwers only) where a dart sits in the hand: a dart standing along its +y with
//                          the point at the origin (the game's dart model) is held point first, aimed
//                          forward and a little down in the idle pose; the throw path starts here.
//         UpperArmL > ForearmL > HandL
//       LegR, LegL         hip to sole
//
// Colours are in the vertices; every renderer's material is white, so a swapped material tints or fades a
// part without losing its colours.
#include <string>

#include <glm/vec4.hpp>

#include "core/palette.h"

namespace engine {
class Animator;
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace art {

namespace bones {
constexpr const char* kHips = "Hips";
constexpr const char* kSpine = "Spine";
constexpr const char* kHead = "Head";
constexpr const char* kUpperArmR = "UpperArmR";
constexpr const char* kForearmR = "ForearmR";
constexpr const char* kHandR = "HandR";
constexpr const char* kUpperArmL = "UpperArmL";
constexpr const char* kForearmL = "ForearmL";
constexpr const char* kHandL = "HandL";
constexpr const char* kLegR = "LegR";
constexpr const char* kLegL = "LegL";
constexpr const char* kDartHolder = "DartHolder";
}  // namespace bones

enum class HairStyle { Short, Spiky, Bun, Bob, Bald };
enum class Hat { None, Cap, Beanie, Headband, PartyHat };

struct CharacterLook {
  glm::vec4 shirt = palette::kPlayerBlue;
  glm::vec4 skin = palette::kSkinLight;
  glm::vec4 trousers = palette::kDenim;
  glm::vec4 hair = palette::kHairBrown;
  HairStyle hairStyle = HairStyle::Short;
  Hat hat = Hat::None;
  glm::vec4 hatColor = palette::kWhite;
  glm::vec4 shoes = palette::kShoe;
};

struct CharacterRig {
  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* head = nullptr;
  // The torso's renderer.
  engine::MeshRenderer* body = nullptr;
  engine::GameObject* handR = nullptr;
  // Throwers only; null on spectators.
  engine::GameObject* dartHolder = nullptr;
};

// A thrower: the animator starts in "Idle" and answers "ThrowA" (raising "OnThrowDart" at the release),
// "PrepareThrow", "Carrying", "Dance" and "Sad" (see thrower_clips.h).
CharacterRig BuildThrowerRig(engine::Engine& engine, const CharacterLook& look, std::string name,
                             engine::Transform* parent = nullptr);
// A spectator for the stands, 0.8 times a thrower's size (the root is scaled): "Idle", "Cheering" (two jumps,
// back to idle) and "Clapping" (looping).
CharacterRig BuildSpectatorRig(engine::Engine& engine, const CharacterLook& look, std::string name,
                               engine::Transform* parent = nullptr);

}  // namespace art
