#include "scenes/hud_layout.h"

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "scenes/tuning/hud_tuning.h"
#include "scenes/ui_builder.h"
#include "ui/challenge_fail_dialog.h"
#include "ui/challenges_list_dialog.h"
#include "ui/game_fail_dialog.h"
#include "ui/game_finish_dialog.h"
#include "ui/game_ui_controller.h"
#include "ui/match_fail_dialog.h"
#include "ui/ui_pulse.h"

namespace {

using namespace UiBuilder;
using namespace tuning::hud;

engine::Transform* T(engine::GameObject& object) { return &object.transform(); }

// A rounded pill behind a short text.
engine::GameObject& Pill(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                         glm::vec4 color, std::string_view text, const Font& font) {
  engine::GameObject& object = Rect(engine, std::move(name), parent, place);
  AddImage(object, "round", color);
  if (!text.empty()) AddText(Stretched(engine, "Label", T(object)), text, font);
  return object;
}

// A full-screen layer that keeps touches off the game, with a centred panel.
engine::GameObject& ModalLayer(engine::Engine& engine, std::string name, engine::Transform* parent,
                               const Place& panelPlace, engine::GameObject*& panel) {
  engine::GameObject& layer = Stretched(engine, std::move(name), parent);
  AddImage(layer, "", kScreenShade, true);
  panel = &Rect(engine, "Panel", T(layer), panelPlace);
  AddImage(*panel, "round", kPanelCream, true);
  return layer;
}

void PanelTexts(engine::Engine& engine, engine::GameObject& panel, glm::vec4 mood, const char* title,
                const char* line1, const char* line2) {
  engine::GameObject& header = Rect(engine, "Header", T(panel), kPanelHeader);
  AddImage(header, "round", mood);
  AddText(Stretched(engine, "Title", T(header)), title, kDialogTitleFont);
  if (line1) Label(engine, "Line1", T(panel), kPanelLine1, line1, kBodyFont);
  if (line2) Label(engine, "Line2", T(panel), kPanelLine2, line2, kBodyFont);
}

engine::ui::Text& MarksPanel(engine::Engine& engine, std::string name, std::string textName, engine::Transform* parent,
                             const Place& place, glm::vec4 color, const char* caption, engine::GameObject*& panel) {
  panel = &Rect(engine, std::move(name), parent, place);
  AddImage(*panel, "round", color);
  Label(engine, "Caption", T(*panel), kMarksCaption, caption, kCaptionFont);
  return Label(engine, std::move(textName), T(*panel), kMarksText, "0", kMarksFont);
}

// One row of dart slots, each with its icon as first child; the slots start hidden and the icons shown.
engine::GameObject& DartCounter(engine::Engine& engine, const char* name, engine::Transform* parent,
                                const Place& place, glm::vec4 iconColor, std::vector<engine::GameObject*>& slots) {
  engine::GameObject& row = Rect(engine, name, parent, place);
  auto& grid = row.AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = kDartSlotCell;
  grid.spacing = kDartSlotSpacing;
  grid.columns = kDartSlots;
  slots.clear();
  for (int i = 0; i < kDartSlots; ++i) {
    engine::GameObject& slot = Rect(engine, std::string(name) + std::to_string(i), T(row), {});
    AddImage(slot, "round", kSocket);
    engine::GameObject& icon = Rect(engine, "Icon", T(slot), {kCentre, kCentre, {0.0f, 0.0f}, kDartIconSize});
    AddImage(icon, "round", iconColor);
    slot.SetActive(false);
    slots.push_back(&slot);
  }
  return row;
}

engine::GameObject& CoinIcon(engine::Engine& engine, engine::Transform* parent, const Place& place) {
  engine::GameObject& coin = Rect(engine, "CoinIcon", parent, place);
  AddImage(coin, "circle", kCoinGold);
  return coin;
}

engine::GameObject& ProgressPoint(engine::Engine& engine) {
  engine::GameObject& point = Rect(engine, "EnvironmentsProgressPoint", nullptr, {});
  AddImage(point, "circle", kSocket);
  engine::GameObject& highlight =
      Rect(engine, "Highlight", T(point), {kCentre, kCentre, {0.0f, 0.0f}, kProgressHighlightSize});
  AddImage(highlight, "circle", kHighlight);
  highlight.SetActive(false);
  return point;
}

void BuildStartScreen(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud, HudLayout& layout) {
  engine::GameObject& tapLayer = Stretched(engine, "TapToStartLayerRef", canvas);
  AddImage(tapLayer, "", kClear, true);
  tapLayer.AddComponent<engine::ui::Button>().AddListener([&hud] { hud.TapToStart(); });
  engine::ui::Text& tapText = Label(engine, "TapToStartText", T(tapLayer), kTapToStartText, kTapToStart, kTapFont);
  tapText.gameObject().AddComponent<UiPulse>();
  hud.TapToStartLayerRef = &tapLayer;
  hud.BottomLayoutElements.push_back(&RectOf(tapText.gameObject()));

  engine::GameObject& progress = Rect(engine, "EnvironmentsProgress", canvas, kEnvironmentsProgress);
  AddImage(progress, "round", kPillShade);
  engine::GameObject& iconA = Rect(engine, "EnvironmentA", T(progress), kEnvironmentIconA);
  layout.EnvironmentA = &AddImage(iconA, "circle", kWhite);
  engine::GameObject& iconB = Rect(engine, "EnvironmentB", T(progress), kEnvironmentIconB);
  layout.EnvironmentB = &AddImage(iconB, "circle", kWhite);
  engine::GameObject& points = Rect(engine, "EnvironmentsProgressPoints", T(progress), kProgressPoints);
  auto& grid = points.AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = kProgressPointCell;
  grid.spacing = kProgressPointSpacing;
  grid.columns = 5;
  layout.EnvironmentsProgressPoint = [](engine::Engine& e) -> engine::GameObject& { return ProgressPoint(e); };
  layout.EnvironmentsProgressPointParent = T(points);
  hud.EnvironmentsProgress = &progress;
  hud.TopLayoutElements.push_back(&RectOf(progress));

  hud.MatchLabel = &Pill(engine, "MatchLabel", canvas, kMatchLabel, kGrapePurple, "MATCH", kBannerFont);
  hud.MatchLabel->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.MatchLabel));

  // What the start-screen buttons open is bound by the scene (skin shop, settings, match series).
  hud.SettingsButton = &Button(engine, "SettingsButton", canvas, kCornerButton, kSoftGrey, "SETTINGS",
                               kSmallButtonFont, nullptr).gameObject();
  hud.TopLayoutElements.push_back(&RectOf(*hud.SettingsButton));
  hud.SkinsButton =
      &Button(engine, "SkinsButton", canvas, kSkinsButton, kBerryPink, "SKINS", kButtonFont, nullptr).gameObject();
  hud.BottomLayoutElements.push_back(&RectOf(*hud.SkinsButton));

  engine::GameObject& match =
      Button(engine, "MatchButton", canvas, kMatchButton, kGrapePurple, "", kButtonFont, nullptr).gameObject();
  Label(engine, "Title", T(match), kMatchButtonTitle, "MATCH", kButtonFont);
  hud.TextInMatchButton = &Label(engine, "TextInMatchButton", T(match), kMatchButtonLevel, "LEVEL 10", kCaptionFont);
  AddImage(Rect(engine, "Cup", T(match), kChampionCup), "circle", kCoinGold);
  hud.TextInChampionCountLabel =
      &Label(engine, "TextInChampionCountLabel", T(match), kChampionCount, ": 0",
             {kCaptionFont.size, kWhite, false, engine::ui::Text::Align::MiddleLeft});
  match.SetActive(false);
  hud.MatchButton = &match;
  hud.BottomLayoutElements.push_back(&RectOf(match));

  // The upgrade buttons go in here.
  hud.LevelUps = &Rect(engine, "LevelUps", canvas, kLevelUps);
  hud.BottomLayoutElements.push_back(&RectOf(*hud.LevelUps));

  engine::GameObject& promo = Rect(engine, "HalvaneCrossPromoRef", canvas, kCrossPromo);
  AddImage(promo, "round", kSunnyOrange, true);
  Label(engine, "Line1", T(promo), kCrossPromoLine1, "MORE", kSmallButtonFont);
  Label(engine, "Line2", T(promo), kCrossPromoLine2, "GAMES", kSmallButtonFont);
  promo.SetActive(false);
  hud.HalvaneCrossPromoRef = &promo;
}

void BuildStatusBar(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  hud.LevelTitle = &Label(engine, "LevelTitle", canvas, kLevelTitle, "LEVEL 1", kTitleFont);
  hud.TopLayoutElements.push_back(&RectOf(hud.LevelTitle->gameObject()));

  engine::GameObject& coins = Rect(engine, "CurrencyLabel", canvas, kCurrencyLabel);
  AddImage(coins, "round", kPillShade);
  CoinIcon(engine, T(coins), kCoinIcon);
  hud.CurrencyCountTexts = {&Label(engine, "CurrencyCountText", T(coins), kCoinText, "0",
                                   {kCoinFont.size, kWhite, true, engine::ui::Text::Align::MiddleRight})};
  hud.CurrencyLabel = &coins;
  hud.TopLayoutElements.push_back(&RectOf(coins));

  hud.ReplayButton = &Button(engine, "ReplayButton", canvas, kCornerButton, kSunnyOrange, "RETRY", kSmallButtonFont,
                             [&hud] { hud.Replay(); }).gameObject();
  hud.ReplayButton->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.ReplayButton));
  hud.ExitChallengeButton = &Button(engine, "ExitChallengeButton", canvas, kCornerButton, kBerryPink, "EXIT",
                                    kSmallButtonFont, [&hud] { hud.OnClickExitChallengeButton(); }).gameObject();
  hud.ExitChallengeButton->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.ExitChallengeButton));

  hud.BlueMarkTextInStatusBar =
      &MarksPanel(engine, "BlueMarks", "BlueMarkTextInStatusBar", canvas, kBlueMarks, kPlayerBlue, "YOU", hud.BlueMarks);
  hud.GreenMarkTextInStatusBar = &MarksPanel(engine, "GreenMarks", "GreenMarkTextInStatusBar", canvas, kGreenMarks,
                                             kOpponentGreen, "RIVAL", hud.GreenMarks);
  hud.BlueMarks->SetActive(false);
  hud.GreenMarks->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.BlueMarks));
  hud.TopLayoutElements.push_back(&RectOf(*hud.GreenMarks));

  engine::GameObject& reward = Rect(engine, "RewardCoinLabel", canvas, kRewardCoinLabel);
  AddImage(reward, "round", kSunnyOrange);
  CoinIcon(engine, T(reward), kRewardCoinIcon);
  hud.NumberInRewardCoinLabel = &Label(engine, "NumberInRewardCoinLabel", T(reward),
                                       kRewardCoinNumber, "0", kMarksFont);
  reward.SetActive(false);
  hud.RewardCoinLabel = &reward;
  hud.TopLayoutElements.push_back(&RectOf(reward));

  hud.TopLayoutElements.push_back(
      &RectOf(DartCounter(engine, "DartsCounterA", canvas, kDartsCounterA, kPlayerBlue, hud.DartsCounterA)));
  hud.TopLayoutElements.push_back(
      &RectOf(DartCounter(engine, "DartsCounterB", canvas, kDartsCounterB, kOpponentGreen, hud.DartsCounterB)));
}

void BuildPlayCues(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  hud.TurnLabel = &Pill(engine, "TurnLabel", canvas, kTurnLabel, kPlayerBlue, kYourTurn, kBannerFont);
  hud.TurnLabel->SetActive(false);

  hud.GuideForThrowPathControl =
      &Pill(engine, "GuideForThrowPathControl", canvas, kGuide, kPillShade, kGuideThrowPath, kGuideFont);
  hud.GuideForArrowControl = &Pill(engine, "GuideForArrowControl", canvas, kGuide, kPillShade, kGuideArrow, kGuideFont);
  for (engine::GameObject* guide : {hud.GuideForThrowPathControl, hud.GuideForArrowControl}) {
    guide->SetActive(false);
    hud.BottomLayoutElements.push_back(&RectOf(*guide));
  }

  engine::GameObject& finals = Rect(engine, "FinalMasks", canvas, kFinalMasks);
  AddImage(finals, "round", kPillShade);
  Label(engine, "Title", T(finals), kFinalTitle, "FINAL SCORE", kFinalTitleFont);
  engine::GameObject& blue = Rect(engine, "Blue", T(finals), kFinalBlue);
  AddImage(blue, "round", kPlayerBlue);
  hud.BlueMarkTextInFinalMasks = &AddText(Stretched(engine, "BlueMarkTextInFinalMasks", T(blue)), "0", kFinalFont);
  engine::GameObject& green = Rect(engine, "Green", T(finals), kFinalGreen);
  AddImage(green, "round", kOpponentGreen);
  hud.GreenMarkTextInFinalMasks = &AddText(Stretched(engine, "GreenMarkTextInFinalMasks", T(green)), "0", kFinalFont);
  Label(engine, "Versus", T(finals), kFinalVersus, "VS", kCaptionFont);
  finals.SetActive(false);
  hud.FinalMasks = &finals;
}

void BuildTutorials(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  hud.Tutorials.clear();
  for (size_t i = 0; i < kTutorials.size(); ++i) {
    engine::GameObject* panel = nullptr;
    engine::GameObject& layer = ModalLayer(engine, "Tutorial" + std::to_string(i), canvas, kTutorialPanel, panel);
    PanelTexts(engine, *panel, kPlayerBlue, kTutorials[i].title, kTutorials[i].line1, kTutorials[i].line2);
    // The panel closes itself, then the HUD resumes the game.
    Button(engine, std::string(HudNames::FinishTutorialButton), T(*panel), kPanelButton, kMintGreen, "GOT IT!",
           kButtonFont, [&hud, &layer] {
             layer.SetActive(false);
             hud.FinishTutorial();
           });
    layer.SetActive(false);
    hud.Tutorials.push_back(&layer);
  }
}

void BuildDialogs(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  engine::GameObject& container = Stretched(engine, "DialogsContainer", canvas);
  hud.DialogsContainer = &container;
  engine::GameObject* panel = nullptr;

  engine::GameObject& finish = ModalLayer(engine, "FinishDialog", T(container), kDialogPanel, panel);
  PanelTexts(engine, *panel, kMintGreen, "LEVEL COMPLETE!", nullptr, nullptr);
  auto& finishDialog = finish.AddComponent<GameFinishDialog>();
  engine::GameObject& coinRow = Rect(engine, "RewardCoins", T(*panel), kDialogCoinRow);
  AddImage(coinRow, "round", kSunnyOrange);
  CoinIcon(engine, T(coinRow), kDialogCoinIcon);
  finishDialog.CoinTextInRewardCoins = &Label(engine, "CoinTextInRewardCoins", T(coinRow),
                                              kDialogCoinText, "+0", kMarksFont);
  finishDialog.NextButton = &Button(engine, std::string(HudNames::NextButton), T(*panel), kPanelButton, kMintGreen,
                                    "NEXT", kButtonFont, [&finishDialog] { finishDialog.NextLevel(); }).gameObject();
  // Revealed by the dialog after its delay; inactive from the start so no frame shows it early.
  finishDialog.NextButton->SetActive(false);
  finish.SetActive(false);
  hud.FinishDialog = &finish;

  engine::GameObject& fail = ModalLayer(engine, "FailDialog", T(container), kDialogPanel, panel);
  PanelTexts(engine, *panel, kSunnyOrange, "LEVEL FAILED", "So close!", "Have another go.");
  auto& failDialog = fail.AddComponent<GameFailDialog>();
  failDialog.TryAgainButton = &Button(engine, std::string(HudNames::TryAgainButton), T(*panel), kPanelButton,
                                      kSunnyOrange, "TRY AGAIN", kButtonFont, [&failDialog] { failDialog.Replay(); })
                                   .gameObject();
  failDialog.TryAgainButton->SetActive(false);
  fail.SetActive(false);
  hud.FailDialog = &fail;

  engine::GameObject& matchFail = ModalLayer(engine, "MatchFailDialog", T(container), kDialogPanel, panel);
  PanelTexts(engine, *panel, kGrapePurple, "MATCH LOST", "Your rival won this round.", nullptr);
  auto& matchDialog = matchFail.AddComponent<::MatchFailDialog>();
  Button(engine, std::string(HudNames::RetryButton), T(*panel), kPanelButtonUpper, kSunnyOrange, "RETRY", kButtonFont,
         [&matchDialog] { matchDialog.OnClickRetryButton(); });
  matchDialog.GiveUpButton = &Button(engine, std::string(HudNames::GiveUpButton), T(*panel), kPanelButtonLower,
                                     kSoftGrey, "GIVE UP", kSmallButtonFont,
                                     [&matchDialog] { matchDialog.OnClickGiveUpButton(); }).gameObject();
  matchDialog.GiveUpButton->SetActive(false);
  matchFail.SetActive(false);
  hud.MatchFailDialog = &matchFail;

  engine::GameObject& challengeFail = ModalLayer(engine, "ChallengeFailDialog", T(container), kDialogPanel, panel);
  PanelTexts(engine, *panel, kBerryPink, "CHALLENGE FAILED", "Almost had it!", nullptr);
  auto& challengeDialog = challengeFail.AddComponent<::ChallengeFailDialog>();
  Button(engine, std::string(HudNames::RetryButton), T(*panel), kPanelButtonUpper, kSunnyOrange, "RETRY", kButtonFont,
         [&challengeDialog] { challengeDialog.OnClickRetryButton(); });
  challengeDialog.GiveUpButton = &Button(engine, std::string(HudNames::GiveUpButton), T(*panel), kPanelButtonLower,
                                         kSoftGrey, "GIVE UP", kSmallButtonFont,
                                         [&challengeDialog] { challengeDialog.OnClickGiveUpButton(); }).gameObject();
  challengeDialog.GiveUpButton->SetActive(false);
  challengeFail.SetActive(false);
  hud.ChallengeFailDialog = &challengeFail;

  engine::GameObject& list = ModalLayer(engine, "ChallengesListDialog", T(container), kDialogPanel, panel);
  PanelTexts(engine, *panel, kPlayerBlue, "CHALLENGES", nullptr, nullptr);
  auto& listDialog = list.AddComponent<::ChallengesListDialog>();
  Button(engine, "BalloonChallengeButton", T(*panel), kChallengeChoiceLeft, kBerryPink, "BALLOONS", kButtonFont,
         [&listDialog] { listDialog.Challenge("Balloon"); });
  Button(engine, "StackChallengeButton", T(*panel), kChallengeChoiceRight, kGrapePurple, "STACK", kButtonFont,
         [&listDialog] { listDialog.Challenge("Stack"); });
  Button(engine, std::string(HudNames::SkipButton), T(*panel), kPanelButton, kSoftGrey, "SKIP", kButtonFont,
         [&listDialog] { listDialog.Skip(); });
  list.SetActive(false);
  hud.ChallengesListDialog = &list;
}

}  // namespace

HudLayout BuildHudLayout(engine::Engine& engine, GameUIController& hud, engine::Transform* parent) {
  HudLayout layout;
  hud.TopLayoutElements.clear();
  hud.BottomLayoutElements.clear();

  engine::GameObject& canvasObject = engine.CreateObject("CanvasRef", parent);
  auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvas.matchWidthOrHeight = kMatchWidthOrHeight;
  canvas.sortingOrder = kCanvasSortingOrder;
  canvasObject.AddComponent<engine::ui::RectTransform>();
  hud.CanvasRef = &canvas;
  layout.Canvas = &canvas;
  engine::Transform* root = T(canvasObject);

  // Covers the canvas with its local y = 0 on the bottom edge, which the safe-area adaptation expects.
  engine::GameObject& helper = Stretched(engine, "AdaptScreenHelper", root);
  RectOf(helper).pivot = {0.5f, 0.0f};
  hud.AdaptScreenHelper = &RectOf(helper);

  // Child order is drawing order: the full-screen tap layer first, so the start-screen buttons sit on it.
  BuildStartScreen(engine, root, hud, layout);
  BuildStatusBar(engine, root, hud);
  BuildPlayCues(engine, root, hud);
  BuildTutorials(engine, root, hud);
  BuildDialogs(engine, root, hud);

  engine::GameObject& finger = Rect(engine, "ClickFingerRect", root, kClickFinger);
  AddImage(finger, "circle", kClickFingerColor);
  finger.SetActive(false);
  layout.ClickFingerRect = &RectOf(finger);
  return layout;
}
