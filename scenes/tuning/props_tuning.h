#pragma once
// Editor values of the props on and around the desk: the mark adder variants and their marks, the trap,
// the aiming ring, the power arrow, the throw path, the ring-score markings, the score labels and the burst
// of a balloon or a roach. Models come from art/; units are world units, colours RGBA 0..1.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "art/aim_visuals.h"
#include "art/mark_pads.h"
#include "core/palette.h"

namespace tuning::props {

// ---- Mark adders: the pads a dart can stand in; the container shows one variant ----
struct MarkAdderSpec {
  const char* name;
  // The mark of a dart standing in the pad.
  int mark;
  // Its look: art's pad variant 0 to 6.
  int look;
};
// The controller forces variant 6 on level 3, where mark adders are introduced: the most tempting one.
constexpr MarkAdderSpec kMarkAdders[] = {
    {"MarkAdder2", 2, 0}, {"MarkAdder3", 3, 1}, {"MarkAdder4", 4, 2},  {"MarkAdder5", 5, 3},
    {"MarkAdder6", 6, 4}, {"MarkAdder8", 8, 5}, {"MarkAdder10", 10, 6},
};
constexpr int kMarkAdderCount = sizeof(kMarkAdders) / sizeof(kMarkAdders[0]);
// The pad: its radius, the height of its top (where a dart stands) and its number.
constexpr art::PadSize kPadSize{0.8f, 0.3f, 0.75f, 0.5f};
// The container's own choice: negative means a random variant when it starts.
constexpr int kMarkAdderForceIndex = -1;

// ---- The trap: a spiky pad that makes the dart fall ----
constexpr float kTrapRadius = 0.85f;
constexpr float kTrapHeight = 0.18f;

// ---- The aiming ring: its radius pulses between these while the finger is down ----
constexpr glm::vec2 kAimCircleSize{0.3f, 1.2f};
constexpr float kAimRingWidth = 0.12f;
constexpr int kAimRingSegments = 48;
constexpr float kAimDotRadius = 0.12f;
// Raised off the desk so the ring never sinks into the top.
constexpr float kAimLift = 0.03f;

// ---- The power arrow of the arrow control: shaft length at 0 and 1, shaft width at 1 and 0 ----
constexpr glm::vec2 kArrowLengthLimit{1.0f, 7.0f};
constexpr glm::vec2 kArrowWidthLimit{0.25f, 0.7f};

// ---- The throw path: a thin tube from the hand over the apex to the target ----
constexpr float kThrowPathRadius = 0.05f;
constexpr int kThrowPathSides = 6;
constexpr int kThrowPathSegments = 24;

// ---- Markings on the desk: ring scoring scores 3 under 1 unit and 2 under 3 units ----
constexpr float kCircleMarksRadii[] = {1.0f, 3.0f};
constexpr int kCircleMarksValues[] = {3, 2, 1};
constexpr float kCircleMarksLabelSize = 0.6f;
constexpr glm::vec4 kCircleMarksColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kMarkingsLift = 0.015f;
constexpr float kDestinationRadius = 0.35f;

// ---- Score labels over darts: in the side's colour with a dark outline (readable on the light desk tops and
// on the dark arena alike), the same size on the screen from every view, kept apart from one another ----
constexpr float kMarkLabelHeightShare = 0.027f;
constexpr std::array<glm::vec4, 2> kMarkLabelSideColors{palette::kPlayerBlue, palette::kOpponentGreen};
constexpr glm::vec4 kMarkLabelOutlineColor = palette::kInk;
constexpr float kMarkLabelOutlineWidth = 0.14f;
constexpr float kMarkLabelGap = 0.1f;
constexpr float kMarkLabelPadding = 0.12f;

// ---- The ring through the dart nearest the desk's centre, in its side's colour ----
constexpr float kClosenessRingWidth = 0.16f;
constexpr int kClosenessRingSegments = 96;
constexpr float kClosenessRingLift = 0.02f;
constexpr float kClosenessRingGrowSeconds = 0.45f;
constexpr std::array<glm::vec4, 2> kClosenessRingSideColors{glm::vec4{0.15f, 0.56f, 1.00f, 0.9f},
                                                           glm::vec4{0.18f, 0.78f, 0.38f, 0.9f}};

// ---- The burst of a balloon or a roach ----
constexpr int kBurstParticles = 18;
constexpr float kBurstSpeed = 3.5f;
constexpr float kBurstLifetime = 0.45f;
constexpr float kBurstSize = 0.14f;

// ---- The charge effect at the hand in arrow control ----
constexpr int kChargeParticles = 24;
constexpr glm::vec4 kChargeColor = palette::kLemon;

}  // namespace tuning::props
