#pragma once
// What the three failure dialogs share: the free way out shown a little after the dialog opens (so the
// advert way is seen first), the advert button's two backgrounds, and the rewarded advert behind it.
#include <functional>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Seconds of game time from the dialog's first show to its free button.
inline constexpr float kFailDialogFreeButtonDelay = 2.0f;

// Hides `button` now and shows it again kFailDialogFreeButtonDelay seconds of game time later, on a routine
// owned by `dialog`.
void ShowFreeButtonLater(engine::Component& dialog, engine::GameObject& button);
// The "valid" background when a rewarded advert is loaded, the "invalid" one otherwise.
void ShowAdButtonState(engine::GameObject* valid, engine::GameObject* invalid);
