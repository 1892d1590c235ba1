#pragma once
// The HUD canvas as the scene lays it out: canvas units on the 1080 x 1920 reference, anchors and pivots
// (0..1), fonts, colours and the HUD's own texts.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/palette.h"
#include "engine/ui/ui_builder.h"

namespace tuning::hud {

using engine::ui::build::Font;
using engine::ui::build::Place;

constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kMatchWidthOrHeight = 0.5f;
// Above the world's labels, below nothing.
constexpr int kCanvasSortingOrder = 10;
// The coin label's own canvas, above the HUD's dialogs.
constexpr int kCoinsCanvasSortingOrder = 15;

// Colours of the HUD, from the game's one palette.
constexpr glm::vec4 kWhite = palette::kWhite;
constexpr glm::vec4 kInk = palette::kInk;
constexpr glm::vec4 kPlayerBlue = palette::kPlayerBlue;
constexpr glm::vec4 kOpponentGreen = palette::kOpponentGreen;
constexpr glm::vec4 kCoinGold = palette::kGold;
constexpr glm::vec4 kSunnyOrange = palette::kOrange;
constexpr glm::vec4 kBerryPink = palette::kBerry;
constexpr glm::vec4 kGrapePurple = palette::kPurple;
constexpr glm::vec4 kMintGreen = palette::kMintGreen;
constexpr glm::vec4 kSoftGrey = palette::kSoftGrey;
constexpr glm::vec4 kPanelCream = palette::kCream;
constexpr glm::vec4 kPillShade = palette::kShade;
constexpr glm::vec4 kScreenShade = palette::kScreenShade;
// An empty dart slot, and the light pad behind a side's marks.
constexpr glm::vec4 kSocket = palette::kSocket;
constexpr glm::vec4 kHighlight = palette::kWhite;
constexpr glm::vec4 kClear = palette::kClear;
// The finger picture that follows the pointer.
constexpr glm::vec4 kClickFingerColor{1.0f, 1.0f, 1.0f, 0.55f};

// Fonts.
constexpr Font kTitleFont{104.0f, kWhite, true};
constexpr Font kMarksFont{80.0f, kWhite, true};
constexpr Font kCaptionFont{30.0f, kWhite, false};
constexpr Font kBannerFont{84.0f, kWhite, true};
constexpr Font kTurnFont{64.0f, kWhite, true};
constexpr Font kTapFont{86.0f, kWhite, true};
constexpr Font kGuideFont{42.0f, kWhite, false};
constexpr Font kCoinFont{50.0f, kWhite, true};
constexpr Font kButtonFont{56.0f, kWhite, true};
constexpr Font kSmallButtonFont{32.0f, kWhite, true};
constexpr Font kDialogTitleFont{72.0f, kWhite, true};
constexpr Font kBodyFont{44.0f, kInk, false};
constexpr Font kFinalFont{88.0f, kWhite, true};
constexpr Font kFinalTitleFont{56.0f, kWhite, true};

// Anchors (and pivots) by edge.
constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f}, kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};

// Top edge.
// The first row holds the corner buttons and the coins, the title has the second to itself.
constexpr Place kLevelTitle{kTop, kTop, {0.0f, -160.0f}, {720.0f, 130.0f}};
// Settings on the start screen; replay or exit in the level, in the same corner.
constexpr Place kCornerButton{kTopLeft, kTopLeft, {36.0f, -48.0f}, {200.0f, 96.0f}};
constexpr Place kCurrencyLabel{kTopRight, kTopRight, {-36.0f, -48.0f}, {290.0f, 96.0f}};
constexpr Place kCoinIcon{kLeft, kLeft, {14.0f, 0.0f}, {68.0f, 68.0f}};
constexpr Place kCoinText{kRight, kRight, {-24.0f, 0.0f}, {190.0f, 90.0f}};
// A side's panel: its caption, its marks and, along its bottom, its darts (so that a side without a panel,
// the opponent in a reward level, shows no darts either).
constexpr Place kBlueMarks{kTop, kTop, {-180.0f, -300.0f}, {320.0f, 190.0f}};
constexpr Place kGreenMarks{kTop, kTop, {180.0f, -300.0f}, {320.0f, 190.0f}};
constexpr Place kMarksCaption{kTop, kTop, {0.0f, -6.0f}, {300.0f, 40.0f}};
constexpr Place kMarksText{kTop, kTop, {0.0f, -38.0f}, {300.0f, 96.0f}};
constexpr Place kDartsCounter{kBottom, kBottom, {0.0f, 10.0f}, {300.0f, 44.0f}};
constexpr glm::vec2 kDartSlotCell{24.0f, 44.0f};
constexpr glm::vec2 kDartSlotSpacing{12.0f, 0.0f};
constexpr glm::vec2 kDartIconSize{14.0f, 34.0f};
// Five darts at most (level 1, challenges) plus the added one.
constexpr int kDartSlots = 6;
// The coins of a reward level: in the first row between the corner button and the coin balance, clear of
// the start screen's progress bar and of the panels.
constexpr Place kRewardCoinLabel{kTop, kTop, {0.0f, -48.0f}, {300.0f, 96.0f}};
// In play, where the player's marks would be (the player's panel is alone and centred then).
constexpr Place kRewardCoinInPanel{kTop, kTop, {0.0f, -342.0f}, {280.0f, 90.0f}};
constexpr Place kRewardCoinIcon{kLeft, kLeft, {16.0f, 0.0f}, {68.0f, 68.0f}};
constexpr Place kRewardCoinNumber{kRight, kRight, {-20.0f, 0.0f}, {190.0f, 90.0f}};
constexpr Place kMatchLabel{kTop, kTop, {0.0f, -300.0f}, {440.0f, 120.0f}};
constexpr Place kEnvironmentsProgress{kTop, kTop, {0.0f, -300.0f}, {720.0f, 150.0f}};
constexpr Place kEnvironmentIconA{kLeft, kLeft, {0.0f, 0.0f}, {130.0f, 130.0f}};
constexpr Place kEnvironmentIconB{kRight, kRight, {0.0f, 0.0f}, {130.0f, 130.0f}};
constexpr Place kProgressPoints{kCentre, kCentre, {0.0f, 0.0f}, {420.0f, 60.0f}};
constexpr glm::vec2 kProgressPointCell{52.0f, 52.0f};
constexpr glm::vec2 kProgressPointSpacing{26.0f, 0.0f};
constexpr glm::vec2 kProgressHighlightSize{36.0f, 36.0f};

// Right under the panels, above the desk's far edge.
constexpr Place kTurnLabel{kTop, kTop, {0.0f, -500.0f}, {560.0f, 100.0f}};
// At the bottom, below the throwers, where nothing else shows once the level is over.
constexpr Place kFinalMasks{kBottom, kBottom, {0.0f, 40.0f}, {680.0f, 280.0f}};
constexpr Place kFinalTitle{kTop, kTop, {0.0f, -12.0f}, {640.0f, 70.0f}};
constexpr Place kFinalBlue{kBottom, kBottom, {-170.0f, 20.0f}, {270.0f, 160.0f}};
constexpr Place kFinalGreen{kBottom, kBottom, {170.0f, 20.0f}, {270.0f, 160.0f}};
constexpr Place kFinalVersus{kBottom, kBottom, {0.0f, 80.0f}, {80.0f, 70.0f}};
// Under the settings button, beside the title and the progress bar, clear of the desk.
constexpr Place kCrossPromo{kTopLeft, kTopLeft, {30.0f, -170.0f}, {140.0f, 140.0f}};
constexpr Place kCrossPromoLine1{kCentre, kCentre, {0.0f, 20.0f}, {130.0f, 40.0f}};
constexpr Place kCrossPromoLine2{kCentre, kCentre, {0.0f, -20.0f}, {130.0f, 40.0f}};
// Just after the HUD canvas's safe-area helper and tap-to-start layer: above the layer, so a tap reaches it,
// and under the rest of the HUD and the dialogs.
constexpr int kCrossPromoSiblingIndex = 2;
constexpr Place kClickFinger{kBottomLeft, kCentre, {0.0f, 0.0f}, {110.0f, 110.0f}};

// Bottom edge.
// The publisher's banner takes the strip along the bottom (150 units); the bottom row stands just above it.
constexpr float kBottomRow = 160.0f;
// Below the throwers' feet, just over the bottom row of buttons.
constexpr Place kTapToStartText{kBottom, kBottom, {0.0f, kBottomRow + 215.0f}, {900.0f, 110.0f}};
constexpr Place kGuide{kBottom, kBottom, {0.0f, kBottomRow + 240.0f}, {920.0f, 110.0f}};
constexpr Place kSkinsButton{kBottomLeft, kBottomLeft, {40.0f, kBottomRow}, {260.0f, 190.0f}};
constexpr Place kMatchButton{kBottomRight, kBottomRight, {-40.0f, kBottomRow}, {280.0f, 210.0f}};
constexpr Place kMatchButtonTitle{kTop, kTop, {0.0f, -14.0f}, {260.0f, 60.0f}};
constexpr Place kMatchButtonLevel{kCentre, kCentre, {0.0f, -4.0f}, {260.0f, 56.0f}};
// The cup, then the count beside it.
constexpr Place kChampionCup{kBottom, kBottom, {-70.0f, 18.0f}, {42.0f, 42.0f}};
constexpr Place kChampionCount{kBottom, kBottom, {30.0f, 14.0f}, {150.0f, 50.0f}};
constexpr Place kLevelUps{kBottom, kBottom, {-5.0f, kBottomRow}, {420.0f, 210.0f}};

// A window wider than tall shows the scene across the middle with room at the sides: the upgrades go over
// the skins button, so the prompt can take the bottom row's middle, below the throwers.
constexpr Place kLandscapeLevelUps{kBottomLeft, kBottomLeft, {40.0f, kBottomRow + 210.0f}, {420.0f, 210.0f}};
constexpr Place kLandscapeTapToStartText{kBottom, kBottom, {0.0f, kBottomRow}, {900.0f, 110.0f}};

// Tutorial panels and dialogs.
constexpr Place kTutorialPanel{kCentre, kCentre, {0.0f, 40.0f}, {860.0f, 700.0f}};
constexpr Place kDialogPanel{kCentre, kCentre, {0.0f, 40.0f}, {860.0f, 760.0f}};
// A band in the panel's colour of mood across its top, with the title on it.
constexpr Place kPanelHeader{kTop, kTop, {0.0f, -24.0f}, {812.0f, 140.0f}};
constexpr Place kPanelLine1{kCentre, kCentre, {0.0f, 120.0f}, {780.0f, 70.0f}};
constexpr Place kPanelLine2{kCentre, kCentre, {0.0f, 50.0f}, {780.0f, 70.0f}};
constexpr Place kPanelButton{kBottom, kBottom, {0.0f, 70.0f}, {500.0f, 130.0f}};
// Inside a button that plays a rewarded advert: the advert mark on the left, the label beside it.
constexpr Place kAdButtonIcon{kLeft, kLeft, {22.0f, 0.0f}, {84.0f, 84.0f}};
constexpr Place kAdButtonLabel{kRight, kRight, {-14.0f, 0.0f}, {370.0f, 110.0f}};

// Texts.
constexpr const char* kTapToStart = "TAP TO START";
// An advert button while no rewarded advert is loaded.
constexpr const char* kNoVideo = "NO VIDEO YET";
constexpr const char* kYourTurn = "YOUR TURN!";
// A dart that missed the desk, in the TurnLabel's place (they never show together).
constexpr Place kMissLabel{kTop, kTop, {0.0f, -500.0f}, {560.0f, 100.0f}};
constexpr glm::vec4 kMissColor = palette::kTomato;
constexpr const char* kMissText = "MISS!";
constexpr const char* kRivalMissText = "RIVAL MISSED!";
// The final score panel's title by how the level went; a lost level by this many marks or fewer is close.
constexpr int kCloseMargin = 2;
struct ResultWords {
  const char* win;
  const char* lose;
  const char* loseClose;
  const char* tieWin;
  const char* tieLose;
};
constexpr ResultWords kFinalTitleWords{"YOU WIN!", "RIVAL WINS", "", "TIE! YOU TAKE IT", "TIE! RIVAL TAKES IT"};
constexpr const char* kGuideThrowPath = "DRAG TO AIM, LET GO TO THROW";
constexpr const char* kGuideArrow = "HOLD TO AIM, LET GO TO THROW";
struct TutorialText {
  const char* title;
  const char* line1;
  const char* line2;
};
// By panel number: the first two standing darts of level 1, then the introductions of mark adders, the
// shock wave and traps.
constexpr std::array<TutorialText, 5> kTutorials{{
    {"HOW TO SCORE", "The dart closest to the centre", "scores the most marks."},
    {"HOW TO WIN", "Out-score your rival", "when all darts are thrown."},
    {"MARK ADDERS", "Land a dart in a pad", "to win its marks!"},
    {"SHOCK WAVE", "Your landing dart can knock", "a rival dart off the desk!"},
    {"WATCH OUT!", "A dart on a trap falls", "and scores nothing."},
}};

}  // namespace tuning::hud
