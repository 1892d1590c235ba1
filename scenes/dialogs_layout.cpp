/*
 * Assembles the dialogs from shared panel helpers and connects each button to the component that
 * acts on it. Dialog makes a hidden layer with a panel, the Build functions add the logic
 * component and its controls, and BuildDialogs passes the results to the HUD. The HUD's currency
 * label and start screen buttons must be set before BuildDialogs runs, because null ones are
 * skipped silently. Button handlers keep references to their components, so a component must live
 * as long as its buttons.
 */
#include "scenes/dialogs_layout.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/finish_layout.h"
#include "scenes/panel_kit.h"
#include "scenes/shop_layout.h"
#include "scenes/tuning/dialog_tuning.h"
#include "ui/challenge_fail_dialog.h"
#include "ui/challenges_list_dialog.h"
#include "ui/dialog_manager.h"
#include "ui/dialog_pop.h"
#include "ui/game_fail_dialog.h"
#include "ui/game_ui_controller.h"
#include "ui/match_fail_dialog.h"
#include "ui/no_internet_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/simple_ui_dialogs.h"
#include "ui/skins_dialog.h"
#include "ui/toast_canvas.h"

namespace {

using namespace engine::ui::build;
using namespace panel_kit;
using namespace tuning::dialogs;

// A string_view does not convert to std::string implicitly, so names from DialogNames pass through
// here.
std::string Name(std::string_view name) { return std::string(name); }

// A hidden modal dialog with its entrance; `panel` is set to its panel.
engine::GameObject& Dialog(engine::Engine& engine, const char* name, engine::Transform* parent, const Place& place,
                           glm::vec4 mood, const PanelText& text, engine::GameObject*& panel) {
  // ModalLayer fills `panel` through the reference, so it can be used only after this call. The
  // layer is what gets shown and hidden, while the entrance works on the panel inside it.
  engine::GameObject& layer = ModalLayer(engine, name, parent, place, panel);
  PanelTexts(engine, *panel, mood, text.title, text.line1, text.line2);
  layer.AddComponent<DialogPop>().Panel = panel;
  // Callers add their own component after this, while the layer is inactive, so its fields are
  // filled in before the dialog is first shown.
  layer.SetActive(false);
  return layer;
}

engine::GameObject& BuildFailDialog(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& fail = Dialog(engine, "FailDialog", parent, kDialogPanel, kSunnyOrange, kFailText, panel);
  auto& dialog = fail.AddComponent<GameFailDialog>();
  const AdButton skip =
      MakeAdButton(engine, Name(DialogNames::SkipLevelButton), T(*panel), kAdButton, kSunnyOrange, "SKIP LEVEL",
                   kButtonFont);
  skip.button->AddListener([&dialog] { dialog.OnClickSkipButton(); });
  // The dialog gets both faces of the advert button so that it can show the one that matches
  // whether an advert is loaded.
  dialog.ValidBgInSkipButton = skip.valid;
  dialog.InvalidBgInSkipButton = skip.invalid;
  dialog.TryAgainButton = &Button(engine, Name(DialogNames::TryAgainButton), T(*panel), kFreeButton, kPlayerBlue,
                                  "TRY AGAIN", kFreeButtonFont, [&dialog] { dialog.Replay(); })
                               .gameObject();
  // Hidden separately from the layer, so showing the dialog does not reveal the free choice; the
  // dialog holds the pointer to turn it on itself.
  dialog.TryAgainButton->SetActive(false);
  return fail;
}

// The match and challenge failure dialogs share their form: retry by advert, give up later.
template <class FailDialog>
engine::GameObject& BuildRetryDialog(engine::Engine& engine, const char* name, engine::Transform* parent,
                                     glm::vec4 mood, const PanelText& text) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& layer = Dialog(engine, name, parent, kDialogPanel, mood, text, panel);
  // FailDialog has to offer OnClickRetryButton, OnClickGiveUpButton and the three fields assigned
  // below; a type that lacks one fails to compile.
  auto& dialog = layer.AddComponent<FailDialog>();
  const AdButton retry =
      MakeAdButton(engine, Name(DialogNames::RetryButton), T(*panel), kAdButton, kSunnyOrange, "RETRY", kButtonFont);
  retry.button->AddListener([&dialog] { dialog.OnClickRetryButton(); });
  dialog.ValidBgInReplayButton = retry.valid;
  dialog.InvalidBgInReplayButton = retry.invalid;
  dialog.GiveUpButton = &Button(engine, Name(DialogNames::GiveUpButton), T(*panel), kFreeButton, kSoftGrey, "GIVE UP",
                                kFreeButtonFont, [&dialog] { dialog.OnClickGiveUpButton(); })
                             .gameObject();
  // As with the replay button of the ordinary fail dialog, giving up stays hidden until the dialog
  // shows it.
  dialog.GiveUpButton->SetActive(false);
  return layer;
}

engine::GameObject& BuildChallengesList(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject* panel = nullptr;
  engine::GameObject& list =
      Dialog(engine, "ChallengesListDialog", parent, kDialogPanel, kPlayerBlue, kChallengesListText, panel);
  auto& dialog = list.AddComponent<ChallengesListDialog>();
  // The string passed to Challenge, not the label, tells the dialog which challenge was picked, so
  // the label can be reworded freely.
  Button(engine, Name(DialogNames::BalloonChallengeButton), T(*panel), kChallengeChoiceLeft, kBerryPink, "BALLOONS",
         kButtonFont, [&dialog] { dialog.Challenge("Balloon"); });
  Button(engine, Name(DialogNames::StackChallengeButton), T(*panel), kChallengeChoiceRight, kGrapePurple, "STACK",
         kButtonFont, [&dialog] { dialog.Challenge("Stack"); });
  Button(engine, Name(DialogNames::SkipButton), T(*panel), kPanelButton, kSoftGrey, "SKIP", kButtonFont,
         [&dialog] { dialog.Skip(); });
  return list;
}

// An on/off switch: a button over its two pictures, "On" (green, knob right) and "Off" (grey, knob left).
engine::ui::Button& Switch(engine::Engine& engine, std::string_view name, engine::Transform* row,
                           engine::GameObject*& on, engine::GameObject*& off) {
  // `on` and `off` are references to the caller's pointers and are set here. Neither picture is
  // hidden in this function, so the owner of the pointers has to show one and hide the other.
  engine::GameObject& object = Rect(engine, Name(name), row, kSwitch);
  AddImage(object, "round", kClear, true);
  auto& button = object.AddComponent<engine::ui::Button>();
  on = &Stretched(engine, "On", T(object));
  AddImage(*on, "round", kMintGreen);
  Label(engine, "Text", T(*on), kSwitchTextOn, "ON", kSwitchFont);
  AddImage(Rect(engine, "Knob", T(*on), kSwitchKnobOn), "circle", kWhite);
  off = &Stretched(engine, "Off", T(object));
  AddImage(*off, "round", kSoftGrey);
  Label(engine, "Text", T(*off), kSwitchTextOff, "OFF", kSwitchFont);
  AddImage(Rect(engine, "Knob", T(*off), kSwitchKnobOff), "circle", kWhite);
  return button;
}

SettingsDialog& BuildSettings(engine::Engine& engine, engine::Transform* parent) {
  engine::GameObject* panel = nullptr;
  // The temporary string lives until the whole call has returned, so the pointer from c_str() is
  // valid throughout Dialog.
  engine::GameObject& layer =
      Dialog(engine, Name(DialogNames::SettingsDialog).c_str(), parent, kSettingsPanel, kPlayerBlue, kSettingsText, panel);
  auto& dialog = layer.AddComponent<SettingsDialog>();
  engine::GameObject& sound = Rect(engine, "SoundRow", T(*panel), kSoundRow);
  Label(engine, "Label", T(sound), kRowLabel, "SOUND", kRowFont);
  // The switch keeps no state: a tap in either position calls the same method, and the dialog
  // works out the new setting. Its picture fields are filled in by this same call.
  Switch(engine, DialogNames::VolumeSwitch, T(sound), dialog.VolumeSwitchOn, dialog.VolumeSwitchOff)
      .AddListener([&dialog] { dialog.OnVolumeSwitchClick(); });
  engine::GameObject& vibration = Rect(engine, "VibrationRow", T(*panel), kVibrationRow);
  Label(engine, "Label", T(vibration), kRowLabel, "VIBRATION", kRowFont);
  Switch(engine, DialogNames::VibrateSwitch, T(vibration), dialog.VibrateSwitchOn, dialog.VibrateSwitchOff)
      .AddListener([&dialog] { dialog.OnVibrateSwitchClick(); });
  Button(engine, Name(DialogNames::PrivacySettingsButton), T(*panel), kPrivacyButton, kSoftGrey, "PRIVACY SETTINGS",
         kFreeButtonFont, [&dialog] { dialog.OnClickPrivacySettingButtons(); });
  // The close button sits on the header's corner.
  engine::GameObject* header = panel->transform().Find("Header") ? &panel->transform().Find("Header")->gameObject()
                                                                  : panel;
  // If the panel has no "Header" child, the button is still made, but its place is then measured
  // against the panel.
  Button(engine, Name(DialogNames::CloseButton), T(*header), kCloseButton, kBerryPink, "X", kCloseFont,
         [&dialog] { dialog.Close(); });
  return dialog;
}

// The plain dialogs: one or two buttons each; nothing in the game's flow opens them.
void BuildSimpleDialogs(engine::Engine& engine, engine::Transform* parent) {
  // One variable serves all three dialogs and each Dialog call overwrites it, so a dialog's
  // buttons must be made before the next call or they land on the wrong panel.
  engine::GameObject* panel = nullptr;
  engine::GameObject& fail = Dialog(engine, "SimpleFailDialog", parent, kDialogPanel, kSunnyOrange, kFailText, panel);
  auto& failDialog = fail.AddComponent<SimpleUI::FailDialog>();
  Button(engine, "ReplayButton", T(*panel), kPanelButton, kPlayerBlue, "TRY AGAIN", kButtonFont,
         [&failDialog] { failDialog.Replay(); });

  engine::GameObject& finish =
      Dialog(engine, "SimpleFinishDialog", parent, kDialogPanel, kMintGreen, kFinishText, panel);
  auto& finishDialog = finish.AddComponent<SimpleUI::FinishDialog>();
  Button(engine, "NextLevelButton", T(*panel), kPanelButton, kMintGreen, "NEXT", kButtonFont,
         [&finishDialog] { finishDialog.NextLevel(); });

  engine::GameObject& all =
      Dialog(engine, "FinishAllLevelDialog", parent, kDialogPanel, kGrapePurple, kAllLevelsText, panel);
  auto& allDialog = all.AddComponent<SimpleUI::FinishAllLevelDialog>();
  allDialog.AppDetailsLinkPrefix = kAppDetailsLinkPrefix;
  allDialog.ApplicationIdentifier = kApplicationIdentifier;
  // kAdButton is only a position here: this is a plain button with no advert faces.
  Button(engine, "PlayAgainButton", T(*panel), kAdButton, kMintGreen, "PLAY AGAIN", kButtonFont,
         [&allDialog] { allDialog.Replay(); });
  Button(engine, "RateButton", T(*panel), kFreeButton, kSunnyOrange, "RATE US", kFreeButtonFont,
         [&allDialog] { allDialog.GoAppStore(); });
}

// A canvas of its own above the HUD.
engine::GameObject& OverlayCanvas(engine::Engine& engine, const char* name, int sortingOrder) {
  // Created without a parent, so hiding the HUD does not hide what is on this canvas.
  engine::GameObject& object = engine.CreateObject(name);
  auto& canvas = object.AddComponent<engine::ui::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvas.matchWidthOrHeight = kMatchWidthOrHeight;
  canvas.sortingOrder = sortingOrder;
  object.AddComponent<engine::ui::RectTransform>();
  return object;
}

}  // namespace

DialogsLayout BuildDialogs(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud) {
  DialogsLayout layout;
  engine::GameObject& container = Stretched(engine, "DialogsContainer", canvas);
  hud.DialogsContainer = &container;
  engine::Transform* parent = T(container);
  // Stays null when the HUD has no currency label or the label has no "CoinIcon" child, and the
  // finish dialog is then built with a null icon.
  engine::GameObject* coinIcon = nullptr;
  if (hud.CurrencyLabel)
    if (engine::Transform* icon = hud.CurrencyLabel->transform().Find("CoinIcon")) coinIcon = &icon->gameObject();
  hud.FinishDialog = &BuildFinishDialog(engine, parent, coinIcon);
  hud.FailDialog = &BuildFailDialog(engine, parent);
  hud.MatchFailDialog = &BuildRetryDialog<MatchFailDialog>(engine, "MatchFailDialog", parent, kGrapePurple,
                                                           kMatchFailText);
  hud.ChallengeFailDialog = &BuildRetryDialog<ChallengeFailDialog>(engine, "ChallengeFailDialog", parent,
                                                                   kBerryPink, kChallengeFailText);
  hud.ChallengesListDialog = &BuildChallengesList(engine, parent);
  // The settings leave through the return value instead of a HUD field; the skins and the series
  // below are reached through the click handlers alone.
  layout.Settings = &BuildSettings(engine, parent);
  BuildSimpleDialogs(engine, parent);
  engine::GameObject* noticePanel = nullptr;
  engine::GameObject& notice = Dialog(engine, "NoticeDialog", parent, kDialogPanel, kSoftGrey, kNoticeText, noticePanel);
  // Starts empty; the HUD keeps the pointer so that it can write the message of the moment.
  hud.TextInNoticeDialog = &Label(engine, "Text", T(*noticePanel), kNoticeBody, "", kNoticeFont);
  // The lookup on click finds its component because Dialog added a DialogPop to this same layer.
  Button(engine, "NoticeOkButton", T(*noticePanel), kPanelButton, kMintGreen, "OK", kButtonFont,
         [&notice] { notice.GetComponent<DialogPop>()->Close(); });
  hud.NoticeDialog = &notice;
  SkinsDialog& skins = BuildSkinsDialog(engine, parent);
  engine::GameObject& series = BuildMatchSeriesDialog(engine, parent);
  container.AddComponent<DialogManager>().DialogsContainer = parent;
  const auto bind = [](engine::GameObject* object, std::function<void()> onClick) {
    // Both a null object and an object without a Button are passed over, so a HUD that lacks one
    // of these buttons still builds.
    if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr) button->AddListener(std::move(onClick));
  };
  // The pointer is copied into the handler because `layout` is a local that is gone by the time of
  // a click; capturing it by reference would dangle.
  bind(hud.SettingsButton, [settings = layout.Settings] { settings->Show(); });
  bind(hud.SkinsButton, [&skins] { skins.Show(); });
  // The series is known here only as an object, so it is opened by activating it rather than
  // through a Show method.
  bind(hud.MatchButton, [&series] { series.SetActive(true); });
  return layout;
}

ToastCanvas& BuildToast(engine::Engine& engine, const engine::ui::Canvas* scaleLike) {
  engine::GameObject& canvas = OverlayCanvas(engine, "ToastCanvas", kToastSortingOrder);
  // With no source given this stays null, and the canvas has the reference resolution and match
  // value from OverlayCanvas.
  canvas.GetComponent<engine::ui::Canvas>()->scalerSource = scaleLike;
  auto& toast = canvas.AddComponent<ToastCanvas>();
  engine::GameObject& panel = Rect(engine, Name(DialogNames::Toast), T(canvas), kToast);
  AddImage(panel, "round", kToastColor);
  toast.ToastText = &AddText(Stretched(engine, "ToastText", T(panel)), "", kToastFont);
  toast.Toast = &panel;
  // Only the panel is hidden. The ToastCanvas component sits on the canvas object, which stays
  // active and can bring the panel back.
  panel.SetActive(false);
  return toast;
}

NoInternetDialog& BuildNoInternetDialog(engine::Engine& engine) {
  engine::GameObject& canvas = OverlayCanvas(engine, "NoInternetDialog", kNoInternetSortingOrder);
  // The watcher goes on the canvas object and not on the notice, so it stays active while the
  // notice is hidden.
  auto& watcher = canvas.AddComponent<NoInternetDialog>();
  engine::GameObject* panel = nullptr;
  engine::GameObject& notice =
      ModalLayer(engine, Name(DialogNames::NoInternetNotice), T(canvas), kNoInternetPanel, panel);
  PanelTexts(engine, *panel, kSoftGrey, kNoInternetText.title, kNoInternetText.line1, kNoInternetText.line2);
  // The layer was made without Dialog, so the entrance and the initial hiding are set up by hand
  // here.
  notice.AddComponent<DialogPop>().Panel = panel;
  notice.SetActive(false);
  // Despite its name, CanvasRef gets the notice layer, not the canvas; pointing it at the canvas
  // would make hiding the notice switch off the watcher as well.
  watcher.CanvasRef = &notice;
  return watcher;
}
