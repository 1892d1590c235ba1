#pragma once
// The failure dialogs show their free way out a little after they open, so the advert way is seen first.

// Seconds of game time from the dialog's first show to its free button.
inline constexpr float kFailDialogFreeButtonDelay = 2.0f;
