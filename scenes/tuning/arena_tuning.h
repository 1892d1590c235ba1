#pragma once
// Editor values of the arena: heights, the environments, the desk cycle, the reward desk with its coins, the
// two challenge desks and the match arena with its stands. Units are world units (the desk is about 15
// across), angles degrees, colours RGBA 0..1.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/tuning/palette.h"

namespace tuning::arena {

// The desk's top is the world's y = 0; its centre is the origin.
constexpr float kDeskThickness = 0.6f;
// The floor the throwers and the desks' legs stand on.
constexpr float kFloorY = -3.5f;
// Falling darts come to rest on this slab; half a unit thick, wide enough for every throw.
constexpr float kFloorColliderSize = 200.0f;

// ---- Environments: the scenery around the desk, changing every five levels ----
enum class Decor { Trees, Palms, Pines, Lanterns };

struct EnvironmentSpec {
  const char* name;
  // Tint of the desk top while this environment is on.
  glm::vec4 deskColor;
  glm::vec4 ground;
  // The far wall behind the desk (the sky of an outdoor scene).
  glm::vec4 backdrop;
  // Decor: trunks and crowns, or posts and lights.
  glm::vec4 decorA;
  glm::vec4 decorB;
  Decor decor;
};

constexpr EnvironmentSpec kEnvironments[] = {
    {"Garden", {0.98f, 0.78f, 0.52f, 1.0f}, {0.47f, 0.80f, 0.36f, 1.0f}, {0.62f, 0.86f, 1.00f, 1.0f},
     {0.55f, 0.36f, 0.20f, 1.0f}, {0.30f, 0.72f, 0.32f, 1.0f}, Decor::Trees},
    {"Beach", {0.62f, 0.86f, 0.98f, 1.0f}, {0.98f, 0.88f, 0.62f, 1.0f}, {0.36f, 0.78f, 0.95f, 1.0f},
     {0.70f, 0.50f, 0.30f, 1.0f}, {0.26f, 0.78f, 0.46f, 1.0f}, Decor::Palms},
    {"Snow", {1.00f, 0.62f, 0.66f, 1.0f}, {0.93f, 0.96f, 1.00f, 1.0f}, {0.74f, 0.82f, 0.96f, 1.0f},
     {0.45f, 0.30f, 0.22f, 1.0f}, {0.20f, 0.55f, 0.42f, 1.0f}, Decor::Pines},
    {"Night", {0.80f, 0.70f, 1.00f, 1.0f}, {0.30f, 0.28f, 0.46f, 1.0f}, {0.16f, 0.16f, 0.34f, 1.0f},
     {0.55f, 0.55f, 0.65f, 1.0f}, {1.00f, 0.84f, 0.36f, 1.0f}, Decor::Lanterns},
};
constexpr int kEnvironmentCount = sizeof(kEnvironments) / sizeof(kEnvironments[0]);
// Resource path of environment i's icon: this prefix followed by i.
constexpr const char* kEnvironmentIconPrefix = "Environment/Icon/";
// Icons are square pictures of this many pixels.
constexpr int kIconPixels = 64;
// Decor pieces around the arena, on a ring of this radius (units) and count.
constexpr float kDecorRingRadius = 22.0f;
constexpr int kDecorCount = 10;
// The backdrop wall: distance behind the desk, width and height.
constexpr float kBackdropDistance = 40.0f;
constexpr float kBackdropWidth = 140.0f;
constexpr float kBackdropHeight = 60.0f;

// ---- The desk cycle: eight shapes, each leaving room for two mark adders 3 apart, 2 or more from the
// centre, and a trap ----
enum class DeskShape { Round, Square, Hexagon, RoundedRectangle, Octagon, Oval, Cross, Clover };

struct DeskSpec {
  const char* name;
  DeskShape shape;
  // Extent along x and z, units.
  float width;
  float depth;
  // Rounded rectangle: corner radius. Cross: arm width. Clover: lobe radius.
  float feature;
  // The band under the top and the legs.
  glm::vec4 rim;
  glm::vec4 legs;
};

constexpr DeskSpec kDeskCycle[] = {
    {"RoundDesk", DeskShape::Round, 15.0f, 15.0f, 0.0f, palette::kWoodDark, palette::kLegMetal},
    {"SquareDesk", DeskShape::Square, 14.0f, 14.0f, 0.0f, {0.30f, 0.46f, 0.78f, 1.0f}, palette::kCharcoal},
    {"HexagonDesk", DeskShape::Hexagon, 16.0f, 16.0f, 0.0f, {0.86f, 0.40f, 0.30f, 1.0f}, palette::kWoodDark},
    {"RoundedDesk", DeskShape::RoundedRectangle, 16.0f, 14.0f, 2.5f, {0.46f, 0.34f, 0.70f, 1.0f},
     palette::kLegMetal},
    {"OctagonDesk", DeskShape::Octagon, 15.5f, 15.5f, 0.0f, {0.20f, 0.58f, 0.52f, 1.0f}, palette::kCharcoal},
    {"OvalDesk", DeskShape::Oval, 16.0f, 14.0f, 0.0f, {0.86f, 0.56f, 0.18f, 1.0f}, palette::kWoodDark},
    {"CrossDesk", DeskShape::Cross, 16.0f, 16.0f, 7.0f, {0.80f, 0.32f, 0.52f, 1.0f}, palette::kLegMetal},
    {"CloverDesk", DeskShape::Clover, 15.5f, 15.5f, 3.8f, {0.28f, 0.62f, 0.30f, 1.0f}, palette::kWoodDark},
};
constexpr int kDeskCount = sizeof(kDeskCycle) / sizeof(kDeskCycle[0]);
// Pieces around a round edge.
constexpr int kRoundSides = 48;
// The darker band just under the top: its height and how far it is inset.
constexpr float kRimHeight = 0.25f;
constexpr float kRimInset = 0.25f;
// Legs: how many around, their radius, and how far in from the edge they stand (fraction of the extent).
constexpr int kLegCount = 4;
constexpr float kLegRadius = 0.35f;
constexpr float kLegInset = 0.62f;
// The shared desk material's colour before an environment tints it.
constexpr glm::vec4 kDeskBaseColor{1.0f, 0.85f, 0.62f, 1.0f};
// The desk mask (a flattened copy of the models) is a faint shadow just under the top.
constexpr glm::vec4 kDeskMaskColor{0.0f, 0.0f, 0.0f, 0.15f};
constexpr float kModelsDrop = 0.02f;

// Roaches sit on some desks; a dart that lands on one squashes it.
struct RoachSpec {
  int desk;            // index into kDeskCycle
  glm::vec3 position;  // on the desk, units
  float yaw;
};
constexpr RoachSpec kRoaches[] = {
    {2, {5.2f, 0.0f, -2.6f}, 40.0f},
    {5, {-5.6f, 0.0f, 1.8f}, 200.0f},
    {7, {0.6f, 0.0f, -6.6f}, 100.0f},
};
constexpr float kRoachLength = 0.7f;
constexpr glm::vec4 kRoachColor{0.42f, 0.26f, 0.16f, 1.0f};

// ---- The reward desk: a round desk covered with coins; it turns from the second reward level on ----
constexpr DeskSpec kRewardDesk{"RewardDesk", DeskShape::Round, 15.0f, 15.0f, 0.0f, palette::kCoinRim,
                               palette::kWoodDark};
struct CoinRing {
  float radius;  // units from the centre
  int count;
  int value;     // coins each
  float phase;   // degrees of the first coin
};
constexpr CoinRing kRewardCoins[] = {
    {0.0f, 1, 50, 0.0f},
    {2.2f, 6, 20, 30.0f},
    {4.4f, 10, 10, 0.0f},
    {6.4f, 14, 5, 12.0f},
};
// A coin lies flat: its radius and thickness, the height of its centre, and its pick-up zone.
constexpr float kCoinRadius = 0.45f;
constexpr float kCoinThickness = 0.12f;
constexpr float kCoinHeight = 0.08f;
constexpr float kCoinTriggerRadius = 0.55f;
constexpr float kCoinTriggerHeight = 1.2f;

// ---- The stack challenge: a small round desk on a single pedestal ----
constexpr DeskSpec kStackDesk{"ChallengeStackDesk", DeskShape::Round, 8.0f, 8.0f, 0.0f, palette::kGrapePurple,
                              palette::kCharcoal};

// ---- The balloon challenge: five balloons over a round desk, one for each dart ----
constexpr DeskSpec kBalloonDesk{"ChallengeBalloonDesk", DeskShape::Round, 15.0f, 15.0f, 0.0f,
                                palette::kBerryPink, palette::kLegMetal};
struct BalloonSpec {
  glm::vec3 position;  // the balloon's centre
  glm::vec4 color;
};
constexpr BalloonSpec kBalloons[] = {
    {{0.0f, 1.1f, 0.0f}, palette::kTomato},
    {{-4.0f, 1.1f, -2.5f}, palette::kLemon},
    {{4.0f, 1.1f, -2.5f}, palette::kSkyTeal},
    {{-3.0f, 1.1f, 3.5f}, palette::kGrapePurple},
    {{3.0f, 1.1f, 3.5f}, palette::kSunnyOrange},
};
constexpr float kBalloonRadius = 0.55f;
// The burst zone is a bit larger than the balloon, so a dart through its edge pops it.
constexpr float kBalloonTriggerRadius = 0.7f;

// ---- The match arena: a dark floor, a spotlit desk area and stands behind the desk ----
constexpr glm::vec4 kMatchDeskColor{0.55f, 0.82f, 1.00f, 1.0f};
constexpr glm::vec4 kMatchFloor{0.26f, 0.30f, 0.44f, 1.0f};
constexpr glm::vec4 kMatchBackdrop{0.12f, 0.14f, 0.26f, 1.0f};
constexpr glm::vec4 kMatchCarpet{0.86f, 0.22f, 0.30f, 1.0f};
constexpr glm::vec4 kStandColor{0.40f, 0.44f, 0.60f, 1.0f};
constexpr glm::vec4 kStandEdge{1.00f, 0.80f, 0.18f, 1.0f};
// The stands: where they stand (behind the desk, facing away from it: the spectators turn to face the
// desk), and the rows of seats.
constexpr glm::vec3 kStandsPosition{0.0f, kFloorY, -24.0f};
constexpr float kStandsYaw = 180.0f;
constexpr int kStandRows = 4;
constexpr float kStandRowRise = 1.8f;
constexpr float kStandRowDepth = 3.2f;
constexpr float kStandWidth = 104.0f;
// Characters each spectator picks from (the first looks of the opponents' table).
constexpr int kSpectatorLooks = 3;

}  // namespace tuning::arena
