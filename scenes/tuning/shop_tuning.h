#pragma once
// The skin shop and the match series view of the start screen, in the HUD's style: canvas units on the
// 1080 x 1920 reference.
#include "scenes/tuning/hud_tuning.h"

namespace tuning::shop {

using namespace tuning::hud;

constexpr Place kPanel{kCentre, kCentre, {0.0f, 0.0f}, {960.0f, 1500.0f}};
constexpr Place kCloseButton{kTopRight, kTopRight, {-10.0f, -10.0f}, {120.0f, 120.0f}};
constexpr Font kCloseFont{64.0f, kWhite, true};
// The grid of twelve entries, three a row.
constexpr Place kGrid{kTop, kTop, {0.0f, -200.0f}, {900.0f, 1080.0f}};
constexpr glm::vec2 kCell{270.0f, 255.0f};
constexpr glm::vec2 kCellSpacing{20.0f, 20.0f};
constexpr int kColumns = 3;
// One entry: the picture, and over it the overlay of its stage.
constexpr Place kPicture{kCentre, kCentre, {0.0f, 14.0f}, {200.0f, 200.0f}};
constexpr Place kBottomPill{kBottom, kBottom, {0.0f, 8.0f}, {230.0f, 70.0f}};
constexpr Place kPillMark{kLeft, kLeft, {8.0f, 0.0f}, {56.0f, 56.0f}};
constexpr Place kPillText{kRight, kRight, {-10.0f, 0.0f}, {150.0f, 64.0f}};
constexpr Font kPillFont{40.0f, kWhite, true};
constexpr Font kLockFont{44.0f, kWhite, true};
constexpr glm::vec4 kEntryColor{0.92f, 0.93f, 0.98f, 1.0f};
constexpr glm::vec4 kLockShade{0.10f, 0.11f, 0.20f, 0.72f};
// The add-coins button under the grid.
constexpr Place kAddCoins{kBottom, kBottom, {0.0f, 60.0f}, {560.0f, 130.0f}};

// The match series: the bracket and when the next match is.
constexpr Place kSeriesPanel{kCentre, kCentre, {0.0f, 0.0f}, {960.0f, 1100.0f}};
constexpr Place kBracket{kCentre, kCentre, {0.0f, -20.0f}, {900.0f, 760.0f}};
constexpr Place kNextMatch{kBottom, kBottom, {0.0f, 50.0f}, {860.0f, 80.0f}};
constexpr Font kNextMatchFont{46.0f, kInk, true};

}  // namespace tuning::shop
