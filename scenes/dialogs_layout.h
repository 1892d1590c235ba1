#pragma once
// Builds the dialogs of the game scene (the level finish dialog, the three failure dialogs, the challenge
// list, the settings, the plain dialogs and the dialog host) under the HUD's canvas, the toast on a canvas of
// its own, and the no-internet notice the start-up scene keeps. Every dialog starts hidden and enters with
// DialogPop. Object names are what tests and the autoplay bot tap.
#include <string_view>

namespace engine {
class Engine;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

class GameUIController;
class NoInternetDialog;
class SettingsDialog;
class ToastCanvas;

namespace DialogNames {
// Finish dialog: on to the next level.
constexpr std::string_view NextButton = "NextButton";
// Fail dialog of an ordinary level: replay, and skip the level with a rewarded advert.
constexpr std::string_view TryAgainButton = "TryAgainButton";
constexpr std::string_view SkipLevelButton = "SkipLevelButton";
// Match and challenge fail dialogs: replay with a rewarded advert, and leave.
constexpr std::string_view RetryButton = "RetryButton";
constexpr std::string_view GiveUpButton = "GiveUpButton";
// The children of an advert button: the one shown says whether a rewarded advert is loaded.
constexpr std::string_view ValidBg = "ValidBg";
constexpr std::string_view InvalidBg = "InvalidBg";
// Challenge list: the two challenges, and no challenge.
constexpr std::string_view BalloonChallengeButton = "BalloonChallengeButton";
constexpr std::string_view StackChallengeButton = "StackChallengeButton";
constexpr std::string_view SkipButton = "SkipButton";
// The skin shop and the match series view of the start screen.
constexpr std::string_view SkinsDialog = "SkinsDialog";
constexpr std::string_view MatchSeriesDialog = "MatchSeriesDialog";
constexpr std::string_view AddCoinsButton = "AddCoinsButton";
// Settings.
constexpr std::string_view SettingsDialog = "SettingsDialog";
constexpr std::string_view VolumeSwitch = "VolumeSwitch";
constexpr std::string_view VibrateSwitch = "VibrateSwitch";
constexpr std::string_view PrivacySettingsButton = "PrivacySettingsButton";
constexpr std::string_view CloseButton = "CloseButton";
// The toast and the no-internet notice.
constexpr std::string_view Toast = "Toast";
constexpr std::string_view NoInternetNotice = "NoInternetNotice";
}  // namespace DialogNames

struct DialogsLayout {
  SettingsDialog* Settings = nullptr;
};

// Under `canvas` (the HUD's): the dialogs, in a container that is the HUD's DialogsContainer; assigns the
// HUD's dialog references and binds its settings button.
DialogsLayout BuildDialogs(engine::Engine& engine, engine::Transform* canvas, GameUIController& hud);
// The toast of the scene, on its own canvas above the HUD, scaled as `scaleLike` when given.
ToastCanvas& BuildToast(engine::Engine& engine, const engine::ui::Canvas* scaleLike = nullptr);
// The no-internet watcher on its own canvas; it keeps its object across scene loads once started.
NoInternetDialog& BuildNoInternetDialog(engine::Engine& engine);
