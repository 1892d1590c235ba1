#pragma once
// Editor values of the arena: heights, the environments in the order the levels meet them, the desk cycle,
// the reward desk with its coins, the two challenge desks and the match arena with its stands. The models
// come from art/; these tables choose them and place what goes on them. Units are world units (the desk is
// about 24 across), angles degrees.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "art/desk_models.h"
#include "art/match_arena.h"
#include "core/palette.h"

namespace tuning::arena {

// The desk's top is the world's y = 0; its centre is the origin.
constexpr float kDeskThickness = 0.6f;
// Art's desks (about 15 across) grow by this: a drag of a comfortable length, two thirds of the full one,
// reaches across the desk from its near edge, and the aim's pulse and the opponent's errors are small
// beside it.
constexpr float kDeskScale = 1.6f;
// The floor the throwers and the desks' legs stand on.
constexpr float kFloorY = -3.5f;
// Falling darts come to rest on this slab, half a unit thick, wide enough for every throw.
constexpr float kFloorColliderSize = 200.0f;

// ---- Environments: the scenery around the desk, changing every five levels. Entries are art's
// environments (0 office, 1 garden, 2 beach, 3 snowfield, 4 night city); each shows its own icon. ----
constexpr int kEnvironmentOrder[] = {1, 2, 3, 4, 0};
constexpr int kEnvironmentCount = sizeof(kEnvironmentOrder) / sizeof(kEnvironmentOrder[0]);

// ---- The desk cycle: eight shapes, each leaving room for two mark adders 3 apart, 2 or more from the
// centre, and a trap ----
struct DeskSpec {
  const char* name;
  art::DeskShape shape;
};
constexpr DeskSpec kDeskCycle[] = {
    {"RoundDesk", art::DeskShape::Round},        {"SquareDesk", art::DeskShape::Square},
    {"HexagonDesk", art::DeskShape::Hexagon},    {"RoundedDesk", art::DeskShape::RoundedRectangle},
    {"OctagonDesk", art::DeskShape::Octagon},    {"OvalDesk", art::DeskShape::Oval},
    {"CrossDesk", art::DeskShape::Cross},        {"FlowerDesk", art::DeskShape::Flower},
};
constexpr int kDeskCount = sizeof(kDeskCycle) / sizeof(kDeskCycle[0]);
// The shared desk material's colour before an environment tints it.
constexpr glm::vec4 kDeskBaseColor{1.0f, 1.0f, 1.0f, 1.0f};
// The desk mask (a flattened copy of the models, for the dart points that sink in) is never drawn.
constexpr glm::vec4 kDeskMaskColor{0.0f, 0.0f, 0.0f, 0.0f};

// Roaches sit on some desks; a dart that lands on one squashes it.
struct RoachSpec {
  int desk;            // index into kDeskCycle
  glm::vec3 position;  // on the desk, units
  float yaw;
};
constexpr RoachSpec kRoaches[] = {
    {2, {8.3f, 0.0f, -4.2f}, 40.0f},
    {5, {-9.0f, 0.0f, 2.9f}, 200.0f},
    {7, {1.0f, 0.0f, -10.6f}, 100.0f},
};
constexpr float kRoachTriggerRadius = 0.45f;

// ---- The reward desk: round, covered with coins; it turns from the second reward level on ----
struct CoinRing {
  float radius;  // units from the centre
  int count;
  int value;     // coins each
  float phase;   // degrees of the first coin
};
constexpr CoinRing kRewardCoins[] = {
    {0.0f, 1, 50, 0.0f},
    {3.5f, 6, 20, 30.0f},
    {7.0f, 10, 10, 0.0f},
    {10.2f, 14, 5, 12.0f},
};
// A coin lies flat: its radius and thickness, the height of its centre, and its pick-up zone.
constexpr float kCoinRadius = 0.45f;
constexpr float kCoinThickness = 0.12f;
constexpr float kCoinHeight = 0.08f;
constexpr float kCoinTriggerRadius = 0.55f;
constexpr float kCoinTriggerHeight = 1.2f;

// ---- The balloon challenge: five balloons over the target desk, one for each dart ----
struct BalloonSpec {
  glm::vec3 position;  // the balloon's centre
  glm::vec4 color;
};
constexpr BalloonSpec kBalloons[] = {
    {{0.0f, 1.1f, 0.0f}, palette::kTomato},
    {{-6.4f, 1.1f, -4.0f}, palette::kLemon},
    {{6.4f, 1.1f, -4.0f}, palette::kTeal},
    {{-4.8f, 1.1f, 5.6f}, palette::kPurple},
    {{4.8f, 1.1f, 5.6f}, palette::kOrange},
};
constexpr float kBalloonRadius = 0.55f;
// The burst zone is a bit larger than the balloon, so a dart through its edge pops it.
constexpr float kBalloonTriggerRadius = 0.7f;

// ---- The match arena: the hall with its stands behind the desk; spectators fill the rows at start ----
// The stands and the stage sized for the desks of kDeskScale.
constexpr art::ArenaLayout kArenaLayout{kFloorY, 30.0f, 4, 1.8f, 3.2f, 128.0f, 19.0f};

}  // namespace tuning::arena
