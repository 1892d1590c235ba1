#pragma once
// Editor values of the two throwers, their characters, the computer opponent and the camera markers. Units
// are world units; angles degrees; colours RGBA 0..1.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/palette.h"

namespace tuning::throwers {

// Where the throwers stand before the level moves them: feet on the floor, on the near side of the desk.
// The controller and the opponent move them to x = -4 and +4; their distance grows with the level.
constexpr glm::vec3 kPlayerPosition{-4.0f, arena::kFloorY, 10.0f};
constexpr glm::vec3 kOpponentPosition{4.0f, arena::kFloorY, 10.0f};
constexpr bool kAutoSetDistance = true;
// Diameter of the capsule in which a release looks for a dart to stack on (the controller overrides it on
// the first levels).
constexpr float kBufferCheckSizeZ = 0.8f;
constexpr int kPlayerDartType = 0;
constexpr int kOpponentDartType = 1;

// The aim's pivot, in the thrower's space: at desk height, a little in front of the thrower. The pivot's
// holder is turned so that the controller's neutral swing (-10 degrees) points straight ahead.
constexpr glm::vec3 kAimPivot{0.0f, -arena::kFloorY, 2.0f};
constexpr float kAimHolderYaw = 10.0f;

// ---- Camera markers: a position and a point to look at ----
struct CameraMarker {
  glm::vec3 position;
  glm::vec3 lookAt;
};
// Behind the player, in the player's space (forward is towards the desk): follows the player back.
constexpr CameraMarker kOnAim{{0.8f, 10.5f, -9.5f}, {0.3f, 3.5f, 11.0f}};
// First person: at the player's eyes, in the player's space.
constexpr CameraMarker kEyeView{{0.0f, 5.6f, 0.4f}, {0.0f, 3.5f, 11.0f}};
// World space: high in front of the throwers, the whole desk in view while the opponent throws.
constexpr CameraMarker kWatch{{0.0f, 21.0f, 30.0f}, {0.0f, 0.0f, 1.5f}};
// World space: straight over the desk for choosing the super dart's target.
constexpr CameraMarker kSuperDart{{0.0f, 30.0f, 8.0f}, {0.0f, 0.0f, 0.0f}};
constexpr float kCameraFieldOfView = 60.0f;
constexpr float kCameraFarPlane = 400.0f;
constexpr glm::vec3 kLightEuler{50.0f, -30.0f, 0.0f};
constexpr glm::vec3 kLightColor{1.0f, 0.97f, 0.92f};
constexpr glm::vec3 kLightAmbient{0.50f, 0.52f, 0.58f};

// ---- Characters: a rig of simple parts; the hand holds the placeholder dart ----
struct CharacterLook {
  const char* name;
  glm::vec4 shirt;
  glm::vec4 trousers;
  glm::vec4 skin;
  glm::vec4 hair;
  // 0 none, 1 cap, 2 top hat, 3 bobble hat, 4 headband.
  int hat;
  glm::vec4 hatColor;
};

constexpr CharacterLook kPlayerLook{"PlayerModel", palette::kPlayerBlue, palette::kTrouserNavy, palette::kSkin,
                                    palette::kHairBrown, 1, palette::kWhite};
// The opponent's characters; a match opponent's ModelIndex (0 to 4) picks one.
constexpr CharacterLook kOpponentLooks[] = {
    {"Rival0", palette::kOpponentGreen, palette::kCharcoal, palette::kSkinTan, palette::kHairBlack, 1,
     palette::kLemon},
    {"Rival1", palette::kTomato, palette::kTrouserNavy, palette::kSkin, palette::kHairBlond, 3,
     palette::kSkyTeal},
    {"Rival2", palette::kGrapePurple, palette::kCharcoal, palette::kSkinDeep, palette::kHairBlack, 2,
     palette::kCharcoal},
    {"Rival3", palette::kSunnyOrange, palette::kTrouserNavy, palette::kSkin, palette::kHairBrown, 4,
     palette::kBerryPink},
    {"Rival4", palette::kSkyTeal, palette::kCharcoal, palette::kSkinTan, palette::kHairBlond, 0,
     palette::kWhite},
    {"Rival5", palette::kBerryPink, palette::kTrouserNavy, palette::kSkinDeep, palette::kHairBrown, 1,
     palette::kMintGreen},
};
constexpr int kOpponentLookCount = sizeof(kOpponentLooks) / sizeof(kOpponentLooks[0]);

// Body proportions, units (the character is about 6 tall, the desk top at its waist).
constexpr float kLegLength = 2.6f;
constexpr float kLegWidth = 0.55f;
constexpr float kHipWidth = 1.1f;
constexpr float kTorsoHeight = 2.0f;
constexpr float kTorsoWidth = 1.5f;
constexpr float kTorsoDepth = 0.9f;
constexpr float kHeadRadius = 0.62f;
constexpr float kArmLength = 1.9f;
constexpr float kArmWidth = 0.38f;
constexpr float kHandRadius = 0.24f;
// The placeholder dart in the right hand: along the hand's forward, point first.
constexpr glm::vec3 kDartInHandOffset{0.0f, -0.05f, 0.25f};

// ---- The opponent's aim: smallest error (x: floor, y: at level 1) and largest error per axis (y: at
// level 1) in units; the error shrinks with the level ----
constexpr glm::vec2 kThrowOffsetMinRange{0.0f, 1.0f};
constexpr glm::vec2 kThrowOffsetMaxRange{0.0f, 3.0f};
// Empty: the opponent's darts take a random skin from level 2 on.
constexpr const char* kOpponentForceSkin = "";

// ---- The name label over the opponent: flag, level badge and name ----
constexpr glm::vec3 kNameLabelOffset{0.0f, 7.8f, 0.0f};
constexpr float kNameSize = 0.6f;
constexpr float kLevelSize = 0.45f;
constexpr glm::vec2 kFlagSize{0.9f, 0.6f};
constexpr glm::vec4 kNameColor = palette::kWhite;
constexpr glm::vec4 kBadgeColor = palette::kLemon;
// Resource path of flag i: this prefix followed by i.
constexpr const char* kFlagPrefix = "Flag/";
constexpr int kFlagPixels = 48;
struct FlagSpec {
  // 0: three vertical bands, 1: three horizontal bands, 2: a cross, 3: a disc on a field, 4: a diagonal.
  int pattern;
  glm::vec4 a, b, c;
};
constexpr FlagSpec kFlags[] = {
    {0, palette::kPlayerBlue, palette::kWhite, palette::kTomato},
    {1, palette::kMintGreen, palette::kLemon, palette::kPlayerBlue},
    {2, palette::kTomato, palette::kWhite, palette::kTomato},
    {3, palette::kWhite, palette::kTomato, palette::kWhite},
    {1, palette::kCharcoal, palette::kTomato, palette::kCoinGold},
    {0, palette::kMintGreen, palette::kWhite, palette::kSunnyOrange},
    {4, palette::kSkyTeal, palette::kLemon, palette::kGrapePurple},
    {2, palette::kPlayerBlue, palette::kLemon, palette::kPlayerBlue},
    {3, palette::kMintGreen, palette::kTomato, palette::kMintGreen},
    {1, palette::kWhite, palette::kPlayerBlue, palette::kTomato},
};

}  // namespace tuning::throwers
