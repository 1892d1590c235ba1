#pragma once
// Editor values of the two throwers, their characters, the computer opponent and the camera markers. Units
// are world units; angles degrees; colours RGBA 0..1.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "art/thrower_rig.h"
#include "core/palette.h"
#include "scenes/tuning/arena_tuning.h"

namespace tuning::throwers {

// Where the throwers stand before the level moves them: feet on the floor, on the near side of the desk,
// clear of its edge. The controller and the opponent move them to x = -4 and +4; their distance grows with
// the level.
constexpr glm::vec3 kPlayerPosition{-4.0f, arena::kFloorY, 15.0f};
constexpr glm::vec3 kOpponentPosition{4.0f, arena::kFloorY, 15.0f};
constexpr bool kAutoSetDistance = true;
// Diameter of the capsule in which a release looks for a dart to stack on (the controller overrides it on
// the first levels).
constexpr float kBufferCheckSizeZ = 0.8f;
constexpr int kPlayerDartType = 0;
constexpr int kOpponentDartType = 1;

// The aim's pivot: at desk height on the line from the player to the desk's centre, this far from the
// centre at every level (just inside the near edge of the narrowest desk), so that a touch without a drag
// throws onto the desk's near part and a drag of two thirds of the full one reaches its far edge. The
// pivot's holder is turned so that the controller's neutral swing (-10 degrees) points at the centre.
constexpr float kAimPivotDistance = 10.5f;
constexpr float kAimPivotHeight = -arena::kFloorY;
constexpr float kAimHolderYaw = 10.0f;

// ---- Camera markers: a position and a point to look at ----
struct CameraMarker {
  glm::vec3 position;
  glm::vec3 lookAt;
  // Markers that step back with the throwers: the share of a step back that the point looked at follows.
  float lookFollow = 0.0f;
};
// Markers that step back with the throwers: the position is relative to the point of the centre line level
// with the player (x 0, y 0, the player's z); the point looked at is in world space, moved back by
// lookFollow of the player's steps back. Half: the desk neither rises under the HUD nor the player sinks off
// the screen as the levels take them back.
// Aiming: high behind the player and a little towards the centre line, so that the player stands at the
// lower right, clear of the desk, and the ring and the throw path's end show wherever they are on the desk.
constexpr CameraMarker kOnAim{{-1.5f, 34.0f, 10.5f}, {-0.4f, 0.0f, 0.0f}, 0.5f};
// Watching the opponent, and the start screen: from just above the aiming view, centred, so that turns
// glide between the two instead of cutting across the arena.
constexpr CameraMarker kWatch{{0.0f, 26.0f, 24.0f}, {0.0f, 0.0f, 3.0f}, 1.0f};
// First person: at the player's eyes, in the player's space.
constexpr CameraMarker kEyeView{{0.0f, 5.6f, 0.4f}, {0.0f, 3.5f, 11.0f}};
// World space: straight over the desk for choosing the super dart's target.
constexpr CameraMarker kSuperDart{{0.0f, 44.0f, 12.0f}, {0.0f, 0.0f, 0.0f}};
constexpr float kCameraFieldOfView = 60.0f;
constexpr float kCameraFarPlane = 400.0f;
constexpr glm::vec3 kLightEuler{50.0f, 150.0f, 0.0f};
constexpr glm::vec3 kLightColor{1.0f, 0.97f, 0.92f};
constexpr glm::vec3 kLightAmbient{0.50f, 0.52f, 0.58f};

// ---- Characters: art's thrower rig in these looks ----
using art::CharacterLook;
using art::HairStyle;
using art::Hat;
namespace ap = palette;
constexpr CharacterLook kPlayerLook{palette::kPlayerBlue, ap::kSkinLight, ap::kDenim, ap::kHairBrown,
                                    HairStyle::Short, Hat::Cap, ap::kWhite, ap::kShoe};
// The opponent's characters; a match opponent's ModelIndex (0 to 4) picks one.
constexpr CharacterLook kOpponentLooks[] = {
    {palette::kOpponentGreen, ap::kSkinTan, ap::kCharcoal, ap::kHairBlack, HairStyle::Spiky, Hat::None, ap::kWhite,
     ap::kShoe},
    {ap::kTomato, ap::kSkinLight, ap::kNavy, ap::kHairBlond, HairStyle::Bob, Hat::Beanie, ap::kTeal, ap::kShoe},
    {ap::kPurple, ap::kSkinDeep, ap::kCharcoal, ap::kHairBlack, HairStyle::Bald, Hat::Cap, ap::kGold, ap::kShoe},
    {ap::kOrange, ap::kSkinMedium, ap::kDenim, ap::kHairGinger, HairStyle::Bun, Hat::Headband, ap::kBerry,
     ap::kShoe},
    {ap::kTeal, ap::kSkinTan, ap::kCharcoal, ap::kHairBlond, HairStyle::Short, Hat::PartyHat, ap::kPink, ap::kShoe},
    {ap::kBerry, ap::kSkinDeep, ap::kNavy, ap::kHairBrown, HairStyle::Spiky, Hat::Cap, ap::kLime, ap::kShoe},
};
constexpr int kOpponentLookCount = sizeof(kOpponentLooks) / sizeof(kOpponentLooks[0]);

// ---- The opponent's aim: smallest error (x: floor, y: at level 1) and largest error per axis (y: at
// level 1) in units; the error shrinks with the level (0.15 a level by default) down to its floor (1),
// which these values reach at level 9, so the rival sharpens over the first levels and is at its best by
// the first match ----
constexpr glm::vec2 kThrowOffsetMinRange{0.0f, 0.5f};
constexpr glm::vec2 kThrowOffsetMaxRange{0.0f, 2.2f};
// Empty: the opponent's darts take a random skin from level 2 on.
constexpr const char* kOpponentForceSkin = "";

// ---- The name label over the opponent: flag, level badge and name, in the label's own units; one unit shows
// as kNameLabelHeightShare of the screen's height from every view ----
constexpr glm::vec3 kNameLabelOffset{0.0f, 7.8f, 0.0f};
constexpr float kNameLabelHeightShare = 0.036f;
constexpr float kNameSize = 0.6f;
constexpr float kLevelSize = 0.55f;
constexpr glm::vec2 kFlagSize{0.9f, 0.6f};
constexpr glm::vec4 kNameColor = palette::kWhite;
constexpr glm::vec2 kNamePlateSize{4.2f, 0.85f};
constexpr float kNamePlatePadding = 0.2f;
constexpr glm::vec4 kNamePlateColor = palette::kShade;
// Light with a dark outline: the badge sits over the desk, the lawn or the dark arena.
constexpr glm::vec4 kBadgeColor = palette::kWhite;
constexpr glm::vec4 kBadgeOutlineColor = palette::kInk;

}  // namespace tuning::throwers
