#pragma once
// The booster buttons of the player's turn, the upgrade buttons of the start screen, the boosters' hints and
// the offline-profit popup, in the HUD's style: canvas units on the 1080 x 1920 reference.
#include "scenes/tuning/hud_tuning.h"

namespace tuning::boosters {

using namespace tuning::hud;

// A row of three round-cornered buttons along the bottom edge, clear of the drag that aims.
constexpr Place kAddDartButton{kBottom, kBottom, {-290.0f, kBottomRow}, {240.0f, 250.0f}};
constexpr Place kSuperDartButton{kBottom, kBottom, {0.0f, kBottomRow}, {240.0f, 250.0f}};
constexpr Place kTakeAwayButton{kBottom, kBottom, {290.0f, kBottomRow}, {240.0f, 250.0f}};
constexpr glm::vec4 kAddDartColor = palette::kMintGreen;
constexpr glm::vec4 kSuperDartColor = palette::kOrange;
constexpr glm::vec4 kTakeAwayColor = palette::kBerry;
// Inside a booster button: the picture above, the price row (coin or advert mark, then the price) below.
constexpr Place kBoosterIcon{kTop, kTop, {0.0f, -14.0f}, {150.0f, 150.0f}};
constexpr Place kPriceRow{kBottom, kBottom, {0.0f, 14.0f}, {212.0f, 68.0f}};
constexpr Place kPayMark{kLeft, kLeft, {8.0f, 0.0f}, {56.0f, 56.0f}};
constexpr Place kPriceText{kRight, kRight, {-10.0f, 0.0f}, {140.0f, 64.0f}};
constexpr Font kPriceFont{46.0f, kWhite, true};
// Over a button that cannot be paid: without coins enough and without an advert to watch.
constexpr glm::vec4 kInvalidLayer{0.35f, 0.36f, 0.42f, 0.72f};

// The upgrade panel between the skins and match buttons: two buttons side by side.
constexpr Place kOfflineProfitButton{kLeft, kLeft, {0.0f, 0.0f}, {200.0f, 210.0f}};
constexpr Place kShockWaveButton{kRight, kRight, {0.0f, 0.0f}, {200.0f, 210.0f}};
constexpr glm::vec4 kOfflineProfitColor = palette::kTeal;
constexpr glm::vec4 kShockWaveColor = palette::kPurple;
constexpr Place kUpgradeIcon{kTop, kTop, {-44.0f, -10.0f}, {96.0f, 96.0f}};
constexpr Place kUpgradeLevel{kTop, kTop, {50.0f, -14.0f}, {110.0f, 60.0f}};
constexpr Place kUpgradeName{kCentre, kCentre, {0.0f, -6.0f}, {190.0f, 44.0f}};
constexpr Place kUpgradePriceRow{kBottom, kBottom, {0.0f, 10.0f}, {184.0f, 60.0f}};
constexpr Font kUpgradeLevelFont{38.0f, kWhite, true};
constexpr Font kUpgradeNameFont{25.0f, kWhite, true};

// The boosters' hints: a pill where the booster buttons were, while the booster waits for the player's tap.
constexpr Place kHint{kBottom, kBottom, {0.0f, kBottomRow + 60.0f}, {960.0f, 120.0f}};
constexpr Font kHintFont{44.0f, kWhite, true};
constexpr const char* kSuperDartHint = "TAP A DART OR A PAD: YOUR DART FLIES THERE";
constexpr const char* kTakeAwayHint = "TAP A RIVAL DART TO KNOCK IT OFF";

// The offline-profit popup.
constexpr Place kPopupPanel{kCentre, kCentre, {0.0f, 40.0f}, {860.0f, 700.0f}};
constexpr Place kPopupCoinRow{kCentre, kCentre, {0.0f, -20.0f}, {460.0f, 130.0f}};
constexpr Place kPopupCoinIcon{kLeft, kLeft, {20.0f, 0.0f}, {96.0f, 96.0f}};
constexpr Place kPopupCoinText{kRight, kRight, {-30.0f, 0.0f}, {300.0f, 120.0f}};
constexpr const char* kPopupTitle = "WELCOME BACK!";
constexpr const char* kPopupLine = "Coins earned while you were away:";

}  // namespace tuning::boosters
