/*
 * Builds the HUD on two canvases, one for nearly everything and one for the coin label, and stores
 * the parts in GameUIController; what the level controller needs is returned in a HudLayout.
 * BuildHudLayout runs the stages in a fixed order, because siblings draw in the order they are
 * created and later stages look up or extend what earlier ones made. Along the way many elements
 * are also added to the top or bottom layout list, which starts empty for each build. Listeners
 * hold the HUD by reference, so it must outlive the buttons.
 */
#include "scenes/hud_layout.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/boosters_layout.h"
#include "scenes/dialogs_layout.h"
#include "scenes/panel_kit.h"
#include "scenes/tuning/dialog_tuning.h"
#include "scenes/tuning/hud_tuning.h"
#include "sdk/publisher_sdk.h"
#include "services/halvane_cross_promo_helper.h"
#include "ui/dialog_pop.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_arrangement.h"
#include "ui/ui_pulse.h"

namespace {

using namespace engine::ui::build;
using namespace panel_kit;
using namespace tuning::hud;

// Gives back two things: the score text as the result and the panel through the reference
// parameter, since the HUD keeps both. `panel` is valid only after the call.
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
  // Starts from an empty list, so building again does not keep pointers to earlier slots. An index
  // in it is the slot's position in the row.
  slots.clear();
  for (int i = 0; i < kDartSlots; ++i) {
    // The place is left empty because the grid on the row sets each slot's position and size.
    engine::GameObject& slot = Rect(engine, std::string(name) + std::to_string(i), T(row), {});
    AddImage(slot, "round", kSocket);
    engine::GameObject& icon = Rect(engine, "Icon", T(slot), {kCentre, kCentre, {0.0f, 0.0f}, kDartIconSize});
    AddImage(icon, "round", iconColor);
    slot.SetActive(false);
    slots.push_back(&slot);
  }
  return row;
}

// Made on demand through the factory in HudLayout, so it has no parent yet; the caller puts it
// under EnvironmentsProgressPointParent. The highlight is a separate child, so one point can be
// marked without changing its socket.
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
  // The image is invisible; it is there to give the button on the next line a full-screen area to
  // tap.
  AddImage(tapLayer, "", kClear, true);
  tapLayer.AddComponent<engine::ui::Button>().AddListener([&hud] { hud.TapToStart(); });
  engine::ui::Text& tapText = Label(engine, "TapToStartText", T(tapLayer), kTapToStartText, kTapToStart, kTapFont);
  tapText.gameObject().AddComponent<UiPulse>();
  hud.TapToStartLayerRef = &tapLayer;
  // Lists the text, not the full-screen layer around it, so adjusting the bottom elements leaves
  // the tap area covering the screen.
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
  // A factory instead of ready-made points, since how many are needed is not known here. It
  // captures nothing and so can be kept and called later.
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

  // The button's title is a separate label because two more lines, the level text and the cup with
  // its count, have to fit beside it. "LEVEL 10" and ": 0" are starting texts, which the HUD can
  // replace through the pointers kept below.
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

  // The upgrade buttons (boosters_layout.cpp) go in here.
  hud.LevelUps = &Rect(engine, "LevelUps", canvas, kLevelUps);
  hud.BottomLayoutElements.push_back(&RectOf(*hud.LevelUps));

  engine::GameObject& promo = Rect(engine, "HalvaneCrossPromoRef", canvas, kCrossPromo);
  AddImage(promo, "round", kSunnyOrange, true);
  Label(engine, "Line1", T(promo), kCrossPromoLine1, "MORE", kSmallButtonFont);
  Label(engine, "Line2", T(promo), kCrossPromoLine2, "GAMES", kSmallButtonFont);
  // The view is the publisher's: its tap opens the publisher's panel; the game only places it.
  promo.AddComponent<engine::ui::Button>().AddListener([] { sdk::PublisherSdk::Instance().ShowCrossPromotion(); });
  // A position among the canvas's children, and so in the drawing order too; check the constant
  // when children are added to or removed from the canvas.
  promo.AddComponent<HalvaneCrossPromoHelper>().SiblingIndex = kCrossPromoSiblingIndex;
  // Starts hidden, although it is still listed with the top elements so that its place is kept up
  // to date with theirs.
  promo.SetActive(false);
  hud.HalvaneCrossPromoRef = &promo;
  hud.TopLayoutElements.push_back(&RectOf(promo));
}

// Works on two canvases: the coin label goes on `coinsCanvas`, and the rest goes on the main one.
// Replay, exit, score panels and reward label start hidden; the level title and the coins show at
// once.
void BuildStatusBar(engine::Engine& engine, engine::Transform* canvas, engine::Transform* coinsCanvas,
                    GameUIController& hud) {
  hud.LevelTitle = &Label(engine, "LevelTitle", canvas, kLevelTitle, "LEVEL 1", kTitleFont);
  hud.TopLayoutElements.push_back(&RectOf(hud.LevelTitle->gameObject()));

  // The coin label stays above the dialogs, where the finish dialog's coins rain into it.
  engine::GameObject& coins = Rect(engine, "CurrencyLabel", coinsCanvas, kCurrencyLabel);
  AddImage(coins, "round", kPillShade);
  CoinIcon(engine, T(coins), kCoinIcon);
  // Assigns the whole list, so this label is its only entry after a build, whatever was there
  // before.
  hud.CurrencyCountTexts = {&Label(engine, "CurrencyCountText", T(coins), kCoinText, "0",
                                   {kCoinFont.size, kWhite, true, engine::ui::Text::Align::MiddleRight})};
  hud.CurrencyLabel = &coins;
  hud.TopLayoutElements.push_back(&RectOf(coins));

  // Uses the same corner place as the settings and exit buttons. Settings starts visible and the
  // other two hidden; whoever switches them has to leave no more than one showing.
  hud.ReplayButton = &Button(engine, "ReplayButton", canvas, kCornerButton, kSunnyOrange, "RETRY", kSmallButtonFont,
                             [&hud] { hud.Replay(); }).gameObject();
  hud.ReplayButton->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.ReplayButton));
  hud.ExitChallengeButton = &Button(engine, "ExitChallengeButton", canvas, kCornerButton, kBerryPink, "EXIT",
                                    kSmallButtonFont, [&hud] { hud.OnClickExitChallengeButton(); }).gameObject();
  hud.ExitChallengeButton->SetActive(false);
  hud.TopLayoutElements.push_back(&RectOf(*hud.ExitChallengeButton));

  // This call also sets hud.BlueMarks through its last argument, and the next one sets
  // hud.GreenMarks, so both must come before the lines that use those panels.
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

  // The counters are children of the score panels, so they hide and move with them. That is also
  // why both can use the same kDartsCounter place: each is relative to its own panel.
  DartCounter(engine, "DartsCounterA", T(*hud.BlueMarks), kDartsCounter, kWhite, hud.DartsCounterA);
  DartCounter(engine, "DartsCounterB", T(*hud.GreenMarks), kDartsCounter, kWhite, hud.DartsCounterB);
}

// Builds the messages shown during play, all hidden at first. The turn label, final score and miss
// label stay out of the layout lists; only the two guides join the bottom one.
void BuildPlayCues(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  hud.TurnLabel = &Pill(engine, "TurnLabel", canvas, kTurnLabel, kPlayerBlue, kYourTurn, kTurnFont);
  hud.TurnLabel->SetActive(false);

  hud.GuideForThrowPathControl =
      &Pill(engine, "GuideForThrowPathControl", canvas, kGuide, kPillShade, kGuideThrowPath, kGuideFont);
  hud.GuideForArrowControl = &Pill(engine, "GuideForArrowControl", canvas, kGuide, kPillShade, kGuideArrow, kGuideFont);
  // Both guides have the same place, so they are meant to be shown one at a time.
  for (engine::GameObject* guide : {hud.GuideForThrowPathControl, hud.GuideForArrowControl}) {
    guide->SetActive(false);
    hud.BottomLayoutElements.push_back(&RectOf(*guide));
  }

  engine::GameObject& finals = Rect(engine, "FinalMasks", canvas, kFinalMasks);
  AddImage(finals, "round", kPillShade);
  // BuildResultTexts finds this label by its name, "Title", under hud.FinalMasks; renaming it here
  // alone would make that lookup return null.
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

  hud.MissLabel = &Pill(engine, "MissLabel", canvas, kMissLabel, kMissColor, kMissText, kTurnFont);
  // One label serves both players' misses: the HUD gets its text object and the two wordings, and
  // the player's wording is the one it starts with.
  hud.TextInMissLabel = hud.MissLabel->GetComponentInChildren<engine::ui::Text>();
  hud.MissText = kMissText;
  hud.RivalMissText = kRivalMissText;
  hud.MissLabel->SetActive(false);
}

// The text at `path` under `root` (each step a child's name), or null.
engine::ui::Text* TextAt(engine::GameObject* root, std::initializer_list<const char*> path) {
  // Once a step is not found, t stays null through the remaining steps, so a null root or a wrong
  // name ends in a null result instead of a crash. For {"Panel", "Header", "Title"} without a
  // "Header", the last step is skipped and null is returned.
  engine::Transform* t = root ? &root->transform() : nullptr;
  for (const char* step : path) t = t ? t->Find(step) : nullptr;
  return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// The values are matched by position, so their order must follow the members of ResultText: a win,
// a loss, a close loss, then the two wordings for a tie.
GameUIController::ResultText Words(engine::ui::Text* text, const ResultWords& w) {
  return {text, w.win, w.lose, w.loseClose, w.tieWin, w.tieLose};
}

// The texts the HUD rewrites by how the level went: the final score's title and the end dialogs'.
void BuildResultTexts(GameUIController& hud) {
  namespace dialogs = tuning::dialogs;
  // Goes with the loseClose wording: it is the margin the HUD has for telling a close loss from a
  // plain one.
  hud.CloseMargin = kCloseMargin;
  // Replaces the whole list. The final score and the dialogs must already be stored in `hud`, or
  // the lookups return null and those entries have no text to rewrite. The paths repeat the object
  // names used by the dialog builders, so a renamed panel, header or line has to be changed here
  // as well.
  hud.ResultTexts = {
      Words(TextAt(hud.FinalMasks, {"Title"}), kFinalTitleWords),
      Words(TextAt(hud.FinishDialog, {"Panel", "Header", "Title"}), dialogs::kFinishTitleWords),
      Words(TextAt(hud.FailDialog, {"Panel", "Header", "Title"}), dialogs::kFailTitleWords),
      Words(TextAt(hud.FailDialog, {"Panel", "Line1"}), dialogs::kFailLineWords),
      Words(TextAt(hud.MatchFailDialog, {"Panel", "Header", "Title"}), dialogs::kMatchFailTitleWords),
      Words(TextAt(hud.MatchFailDialog, {"Panel", "Line1"}), dialogs::kMatchFailLineWords),
  };
}

void BuildTutorials(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  // The list is emptied and refilled in table order, so hud.Tutorials[i] is always the panel for
  // kTutorials[i].
  hud.Tutorials.clear();
  for (size_t i = 0; i < kTutorials.size(); ++i) {
    engine::GameObject* panel = nullptr;
    engine::GameObject& layer = ModalLayer(engine, "Tutorial" + std::to_string(i), canvas, kTutorialPanel, panel);
    layer.AddComponent<DialogPop>().Panel = panel;
    PanelTexts(engine, *panel, kPlayerBlue, kTutorials[i].title, kTutorials[i].line1, kTutorials[i].line2);
    // The panel closes itself, then the HUD resumes the game.
    Button(engine, std::string(HudNames::FinishTutorialButton), T(*panel), kPanelButton, kMintGreen, "GOT IT!",
           kButtonFont, [&hud, &layer] {
             // `layer` refers to the object itself and not to a variable of the loop, so it is
             // still valid when the button is pressed long after this function has returned. Each
             // button closes its own panel.
             layer.SetActive(false);
             hud.FinishTutorial();
           });
    // Hidden after its contents are complete; a tutorial appears only when its layer is activated
    // through hud.Tutorials.
    layer.SetActive(false);
    hud.Tutorials.push_back(&layer);
  }
}

// Places that change with the window's shape or with what the level shows.
void BuildArrangement(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  // Runs after the start screen and the status bar, because the entries take the rects of elements
  // built there.
  auto& arrangement = engine.CreateObject("HudArrangement", canvas).AddComponent<HudArrangement>();
  const auto landscape = [](engine::GameObject& object, const Place& portrait, const Place& wide) {
    // Sets the rect with its portrait and landscape places; HasLandscape marks the second one as
    // real, while the entries written out below leave it empty and pass false.
    HudArrangement::Entry entry{&RectOf(object), portrait, wide};
    entry.HasLandscape = true;
    return entry;
  };
  // Finds the prompt by the name BuildStartScreen gave it. The result is used without a null
  // check, so the two names must stay the same.
  engine::Transform* prompt = hud.TapToStartLayerRef->transform().Find("TapToStartText");
  // Entry members are given by position. In the third entry hud.GreenMarks is the panel whose
  // presence decides where the player's panel goes; the last one skips that member with nullptr
  // and names hud.BlueMarks and kRewardCoinInPanel as the panel to replace and the place to take.
  arrangement.Entries = {
      landscape(prompt->gameObject(), kTapToStartText, kLandscapeTapToStartText),
      landscape(*hud.LevelUps, kLevelUps, kLandscapeLevelUps),
      // Alone in a level without a rival, the player's panel takes the middle.
      {&RectOf(*hud.BlueMarks), kBlueMarks, {}, false, hud.GreenMarks},
      // A reward level's coins take the place of the player's marks once the level plays.
      {&RectOf(*hud.RewardCoinLabel), kRewardCoinLabel, {}, false, nullptr, hud.BlueMarks, kRewardCoinInPanel},
  };
}

}  // namespace

// `hud` must already exist, since the listeners keep a reference to it. `parent` is where both
// canvases are attached.
HudLayout BuildHudLayout(engine::Engine& engine, GameUIController& hud, engine::Transform* parent) {
  HudLayout layout;
  // The stages only append to these two lists, so without clearing them a second build would keep
  // pointers to the elements of the first.
  hud.TopLayoutElements.clear();
  hud.BottomLayoutElements.clear();

  engine::GameObject& canvasObject = engine.CreateObject("CanvasRef", parent);
  auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvas.matchWidthOrHeight = kMatchWidthOrHeight;
  canvas.sortingOrder = kCanvasSortingOrder;
  // The anchored children need a rect on their parent to be laid out against, so this is added
  // before anything is built under the canvas.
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
  // A separate canvas gives the coin label its own sorting order; as a child of the main canvas it
  // would be covered by the dialogs, which are created later.
  engine::GameObject& coinsCanvas = engine.CreateObject("CoinsCanvas", parent);
  auto& coinsLayer = coinsCanvas.AddComponent<engine::ui::Canvas>();
  coinsLayer.referenceResolution = kReferenceResolution;
  coinsLayer.matchWidthOrHeight = kMatchWidthOrHeight;
  coinsLayer.sortingOrder = kCoinsCanvasSortingOrder;
  // Takes its scaling from the main canvas, so the coin label keeps the same scale as the rest of
  // the HUD if the main canvas's settings are changed later.
  coinsLayer.scalerSource = &canvas;
  coinsCanvas.AddComponent<engine::ui::RectTransform>();
  BuildStatusBar(engine, root, T(coinsCanvas), hud);
  BuildPlayCues(engine, root, hud);
  // Follows BuildStartScreen, which creates the hud.LevelUps container for these buttons.
  BuildBoosterButtons(engine, root, hud);
  BuildTutorials(engine, root, hud);
  BuildOfflineProfitPopup(engine, root, hud);
  // Comes after the status bar, because the finish dialog needs the icon of the coin label as the
  // target for its coins, and after the play elements, so the dialogs are drawn over them.
  BuildDialogs(engine, root, hud);
  // Needs the final score from BuildPlayCues and the dialogs from the line above, because it looks
  // up texts inside both.
  BuildResultTexts(hud);
  BuildArrangement(engine, root, hud);

  // Created last on the main canvas so that it is drawn over everything else there. It goes only
  // into `layout`, since the level controller uses it and the HUD does not.
  engine::GameObject& finger = Rect(engine, "ClickFingerRect", root, kClickFinger);
  AddImage(finger, "circle", kClickFingerColor);
  finger.SetActive(false);
  layout.ClickFingerRect = &RectOf(finger);
  return layout;
}
