#pragma once
// The dialogs of the game scene as the scene lays them out, in the HUD's style (fonts, colours, anchors and
// the panel pieces of hud_tuning.h): canvas units on the 1080 x 1920 reference, and the dialogs' own texts.
#include <glm/vec2.hpp>

#include "scenes/tuning/hud_tuning.h"

namespace tuning::dialogs {

using namespace tuning::hud;

// Canvas sorting orders: the HUD is 10; dialogs sit in it. The toast and the no-internet notice go above.
constexpr int kToastSortingOrder = 40;
constexpr int kNoInternetSortingOrder = 50;

// Two ways out: the advert way above, the free way below it.
constexpr Place kAdButton{kBottom, kBottom, {0.0f, 220.0f}, {520.0f, 130.0f}};
constexpr Place kFreeButton{kBottom, kBottom, {0.0f, 70.0f}, {380.0f, 100.0f}};

// The challenge list: two choices side by side, then skip.
constexpr Place kChallengeChoiceLeft{kCentre, kCentre, {-190.0f, 30.0f}, {340.0f, 200.0f}};
constexpr Place kChallengeChoiceRight{kCentre, kCentre, {190.0f, 30.0f}, {340.0f, 200.0f}};

// Settings: two switch rows, the privacy button, a close button in the corner.
constexpr Place kSettingsPanel{kCentre, kCentre, {0.0f, 40.0f}, {860.0f, 820.0f}};
constexpr Place kCloseButton{kTopRight, kTopRight, {-10.0f, -10.0f}, {120.0f, 120.0f}};
constexpr Place kSoundRow{kCentre, kCentre, {0.0f, 130.0f}, {740.0f, 130.0f}};
constexpr Place kVibrationRow{kCentre, kCentre, {0.0f, -20.0f}, {740.0f, 130.0f}};
constexpr Place kRowLabel{kLeft, kLeft, {20.0f, 0.0f}, {440.0f, 110.0f}};
constexpr Place kSwitch{kRight, kRight, {-20.0f, 0.0f}, {220.0f, 104.0f}};
constexpr Place kSwitchKnobOn{kRight, kRight, {-10.0f, 0.0f}, {84.0f, 84.0f}};
constexpr Place kSwitchKnobOff{kLeft, kLeft, {10.0f, 0.0f}, {84.0f, 84.0f}};
constexpr Place kSwitchTextOn{kLeft, kLeft, {16.0f, 0.0f}, {110.0f, 90.0f}};
constexpr Place kSwitchTextOff{kRight, kRight, {-16.0f, 0.0f}, {110.0f, 90.0f}};
constexpr Place kPrivacyButton{kBottom, kBottom, {0.0f, 70.0f}, {600.0f, 120.0f}};
constexpr Font kRowFont{56.0f, kInk, false, engine::ui::Text::Align::MiddleLeft};
constexpr Font kSwitchFont{40.0f, kWhite, false};
constexpr Font kCloseFont{64.0f, kWhite, true};
// The free way out and the privacy button: smaller than the main button, still easy to read on a phone.
constexpr Font kFreeButtonFont{46.0f, kWhite, true};

// The toast: a pill across the upper middle, above the desk and clear of the status bar.
constexpr Place kToast{kCentre, kCentre, {0.0f, 420.0f}, {780.0f, 120.0f}};
constexpr Font kToastFont{50.0f, kWhite, false};
constexpr glm::vec4 kToastColor{0.08f, 0.10f, 0.22f, 0.85f};

// The no-internet notice: a panel without buttons; it goes away by itself once the network is back.
constexpr Place kNoInternetPanel{kCentre, kCentre, {0.0f, 40.0f}, {860.0f, 520.0f}};

// The start-up's notice: a few lines of body text over the button.
constexpr Place kNoticeBody{kCentre, kCentre, {0.0f, 40.0f}, {760.0f, 330.0f}};
constexpr Font kNoticeFont{42.0f, kInk, false};

// The plain dialogs' store link: the details page prefix and the game's identifier that completes it.
constexpr const char* kAppDetailsLinkPrefix = "https://deskdarts.example/app?id=";
constexpr const char* kApplicationIdentifier = "deskdarts";

// Texts.
struct PanelText {
  const char* title;
  const char* line1;
  const char* line2;
};
constexpr PanelText kFailText{"LEVEL FAILED", "So close!", "Have another go."};
constexpr PanelText kMatchFailText{"MATCH LOST", "Your rival won this round.", nullptr};
constexpr PanelText kChallengeFailText{"CHALLENGE FAILED", "Almost had it!", nullptr};
constexpr PanelText kChallengesListText{"CHALLENGES", nullptr, nullptr};
constexpr PanelText kFinishText{"LEVEL COMPLETE!", nullptr, nullptr};
constexpr PanelText kSettingsText{"SETTINGS", nullptr, nullptr};
constexpr PanelText kNoInternetText{"NO INTERNET", "Please check your connection.", "Waiting for the network..."};
constexpr PanelText kNoticeText{"SAVE DAMAGED", nullptr, nullptr};
constexpr PanelText kAllLevelsText{"ALL LEVELS DONE!", "You have played every level.", "Thank you!"};
// The dialogs' words by how the level went (see GameUIController::ResultTexts); empty keeps the above.
constexpr ResultWords kFinishTitleWords{"", "", "", "TIE - YOU PASS!", ""};
constexpr ResultWords kFailTitleWords{"", "", "", "", "TIE - RIVAL PASSES"};
constexpr ResultWords kFailLineWords{"", "Your rival scored more.", "So close!", "", "Level with your rival!"};
constexpr ResultWords kMatchFailTitleWords{"", "", "", "", "TIE - MATCH LOST"};
constexpr ResultWords kMatchFailLineWords{"", "", "", "", "Your rival took the tie."};

}  // namespace tuning::dialogs
