#pragma once
// The level finish dialog, the rank list, the match bracket and the champion panel as the scene lays them
// out, in the HUD's style: canvas units on the 1080 x 1920 reference.
#include "scenes/tuning/hud_tuning.h"

namespace tuning::finish {

using namespace tuning::hud;

constexpr Place kPanel{kCentre, kCentre, {0.0f, 0.0f}, {960.0f, 1600.0f}};
// The header band (hud_tuning's kPanelHeader) sits at the top; the coins the level earned under it.
constexpr Place kCoinRow{kTop, kTop, {0.0f, -180.0f}, {440.0f, 110.0f}};
constexpr Place kCoinRowIcon{kLeft, kLeft, {20.0f, 0.0f}, {90.0f, 90.0f}};
constexpr Place kCoinRowText{kRight, kRight, {-30.0f, 0.0f}, {300.0f, 110.0f}};

// The middle: the rank list, the bracket or the champion, whichever the level shows.
constexpr Place kMiddle{kTop, kTop, {0.0f, -305.0f}, {900.0f, 625.0f}};
constexpr Place kRankWindow{kTop, kTop, {0.0f, 0.0f}, {640.0f, 625.0f}};
constexpr glm::vec2 kRankRow{600.0f, 115.0f};
constexpr glm::vec2 kRankRowSpacing{0.0f, 10.0f};
constexpr Place kRankPlace{kLeft, kLeft, {24.0f, 0.0f}, {230.0f, 100.0f}};
constexpr Place kRankName{kRight, kRight, {-24.0f, 0.0f}, {330.0f, 100.0f}};
constexpr Font kRankFont{48.0f, kInk, true, engine::ui::Text::Align::MiddleLeft};
constexpr Font kRankNameFont{46.0f, kInk, false, engine::ui::Text::Align::MiddleRight, true};
constexpr glm::vec4 kRankRowColor{0.86f, 0.90f, 1.00f, 1.0f};
constexpr glm::vec4 kRankWindowColor{0.93f, 0.94f, 0.98f, 1.0f};

// The bracket: three columns (eight, four, two players), names centred in their boxes.
constexpr float kBracketColumnX[3] = {-300.0f, 0.0f, 300.0f};
constexpr glm::vec2 kBracketBox{280.0f, 56.0f};
constexpr float kBracketPitch8 = 66.0f;
constexpr Font kBracketFont{32.0f, kInk, true, engine::ui::Text::Align::MiddleCenter, true};
constexpr Font kBracketCaptionFont{36.0f, kInk, false};
constexpr Place kChampionTrophy{kCentre, kCentre, {0.0f, 80.0f}, {280.0f, 280.0f}};
constexpr Place kChampionText{kCentre, kCentre, {0.0f, -150.0f}, {860.0f, 110.0f}};

// The skin progress, the multiplier strip with its pointer, the bonus (or skin) button and the next button.
constexpr Place kSkinPart{kBottom, kBottom, {0.0f, 475.0f}, {880.0f, 180.0f}};
constexpr Place kSkinIcon{kLeft, kLeft, {10.0f, 0.0f}, {170.0f, 170.0f}};
constexpr Place kSkinCaption{kTop, kTop, {100.0f, -6.0f}, {620.0f, 64.0f}};
constexpr Place kSkinBar{kLeft, kLeft, {210.0f, -20.0f}, {440.0f, 56.0f}};
constexpr Place kSkinBarText{kCentre, kCentre, {0.0f, 0.0f}, {440.0f, 56.0f}};
constexpr Place kTryIt{kRight, kRight, {-10.0f, -20.0f}, {200.0f, 96.0f}};
constexpr Place kStrip{kBottom, kBottom, {0.0f, 370.0f}, {660.0f, 90.0f}};
constexpr Place kPointer{kCentre, kCentre, {0.0f, 0.0f}, {28.0f, 128.0f}};
constexpr Place kBonusButton{kBottom, kBottom, {0.0f, 220.0f}, {600.0f, 130.0f}};
constexpr Place kNextButton{kBottom, kBottom, {0.0f, 90.0f}, {380.0f, 100.0f}};
constexpr Font kStripFont{44.0f, kWhite, true};
constexpr Font kSkinCaptionFont{40.0f, kInk, true, engine::ui::Text::Align::MiddleLeft};
constexpr Font kBarFont{36.0f, kInk, true};
constexpr glm::vec4 kBarBack{0.86f, 0.86f, 0.90f, 1.0f};
// The strip's five zones left to right, by what the advert pays in all (base included).
struct StripZone {
  float from, to;  // pointer range, -330..330
  const char* label;
  glm::vec4 color;
};
constexpr StripZone kZones[] = {{-330.0f, -198.0f, "x2", palette::kSky},      {-198.0f, -66.0f, "x3", palette::kPurple},
                                {-66.0f, 66.0f, "x5", palette::kOrange},      {66.0f, 198.0f, "x3", palette::kPurple},
                                {198.0f, 330.0f, "x2", palette::kSky}};

}  // namespace tuning::finish
