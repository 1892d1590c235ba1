#pragma once
// The failure dialogs show their free way out a little after they open, so the advert way is seen first.

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Seconds of game time from the dialog's first show to its free button.
inline constexpr float kFailDialogFreeButtonDelay = 2.0f;

// Hides `button` now and shows it again kFailDialogFreeButtonDelay seconds of game time later, on a routine
// owned by `dialog`.
void ShowFreeButtonLater(engine::Component& dialog, engine::GameObject& button);
