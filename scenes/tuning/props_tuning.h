#pragma once
// Editor values of the props on and around the desk: the mark adder variants and their marks, the trap, the
// aiming ring, the power arrow, the centre marker, the ring-score markings, the score labels and the scenery
// that darts destroy. Units are world units, colours RGBA 0..1.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/tuning/palette.h"

namespace tuning::props {

// ---- Mark adders: the pads a dart can stand in; the container shows one variant ----
enum class PadShape { Round, Square, Hexagon, Diamond, Octagon, Triangle, Star };

struct MarkAdderSpec {
  const char* name;
  // The mark of a dart standing in the pad.
  int mark;
  PadShape shape;
  glm::vec4 color;
};

// The controller forces variant 6 on level 3, where mark adders are introduced: the most tempting one.
constexpr MarkAdderSpec kMarkAdders[] = {
    {"MarkAdder2", 2, PadShape::Round, palette::kMintGreen},
    {"MarkAdder3", 3, PadShape::Square, palette::kPlayerBlue},
    {"MarkAdder4", 4, PadShape::Hexagon, palette::kGrapePurple},
    {"MarkAdder5", 5, PadShape::Diamond, palette::kSunnyOrange},
    {"MarkAdder6", 6, PadShape::Octagon, palette::kBerryPink},
    {"MarkAdder8", 8, PadShape::Triangle, palette::kSkyTeal},
    {"MarkAdder10", 10, PadShape::Star, palette::kCoinGold},
};
constexpr int kMarkAdderCount = sizeof(kMarkAdders) / sizeof(kMarkAdders[0]);
// The pad: outer radius and height of its top (a dart stands on the top), the white plate of its number.
constexpr float kPadRadius = 0.8f;
constexpr float kPadHeight = 0.3f;
constexpr float kPadPlateRadius = 0.42f;
constexpr float kPadLabelSize = 0.5f;
// The container's own choice: negative means a random variant when it starts.
constexpr int kMarkAdderForceIndex = -1;

// ---- The trap: a spiky pad that makes the dart fall ----
constexpr float kTrapRadius = 0.85f;
constexpr float kTrapHeight = 0.18f;
constexpr int kTrapSpikes = 7;
constexpr float kTrapSpikeRadius = 0.14f;
constexpr float kTrapSpikeHeight = 0.45f;
constexpr glm::vec4 kTrapColor{0.28f, 0.24f, 0.30f, 1.0f};
constexpr glm::vec4 kTrapStripe = palette::kTomato;
constexpr glm::vec4 kTrapSpikeColor{0.85f, 0.88f, 0.95f, 1.0f};

// ---- The aiming ring: its radius pulses between these while the finger is down ----
constexpr glm::vec2 kAimCircleSize{0.3f, 1.2f};
constexpr float kAimRingWidth = 0.12f;
constexpr int kAimRingSegments = 48;
constexpr glm::vec4 kAimRingColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kAimDotRadius = 0.12f;
// Raised off the desk so the ring never sinks into the top.
constexpr float kAimLift = 0.03f;

// ---- The power arrow of the arrow control: shaft length at 0 and 1, shaft width at 1 and 0 ----
constexpr glm::vec2 kArrowLengthLimit{1.0f, 7.0f};
constexpr glm::vec2 kArrowWidthLimit{0.25f, 0.7f};
constexpr float kArrowHeadRadius = 0.6f;
constexpr float kArrowHeadLength = 1.0f;
constexpr float kArrowThickness = 0.06f;
constexpr glm::vec4 kArrowColor{0.0f, 1.0f, 0.0f, 1.0f};

// ---- The small arrow near the end of the throw path ----
constexpr float kTriArrowRadius = 0.22f;
constexpr float kTriArrowLength = 0.5f;
constexpr glm::vec4 kTriArrowColor = palette::kLemon;

// ---- The throw path: a thin tube from the hand over the apex to the target ----
constexpr float kThrowPathRadius = 0.05f;
constexpr int kThrowPathSides = 6;
constexpr int kThrowPathSegments = 24;
constexpr glm::vec4 kThrowPathColor{1.0f, 1.0f, 1.0f, 0.85f};

// ---- The centre marker and the ring-score markings ----
constexpr float kDestinationRadius = 0.35f;
constexpr glm::vec4 kDestinationColor = palette::kTomato;
constexpr glm::vec4 kDestinationRing = palette::kWhite;
// Ring scoring: under 1 unit scores 3, under 3 units 2.
constexpr float kCircleMarksRadii[] = {1.0f, 3.0f};
constexpr int kCircleMarksValues[] = {3, 2, 1};
constexpr float kCircleMarksWidth = 0.08f;
constexpr glm::vec4 kCircleMarksColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float kMarkingsLift = 0.015f;

// ---- Score labels over darts ----
constexpr float kMarkLabelSize = 0.7f;
constexpr glm::vec4 kMarkLabelColor = palette::kWhite;

// ---- Scenery: the burst effect of a balloon or a roach ----
constexpr int kBurstParticles = 18;
constexpr float kBurstSpeed = 3.5f;
constexpr float kBurstLifetime = 0.45f;
constexpr float kBurstSize = 0.14f;

// ---- The charge effect at the hand in arrow control ----
constexpr int kChargeParticles = 24;
constexpr glm::vec4 kChargeColor = palette::kLemon;

}  // namespace tuning::props
