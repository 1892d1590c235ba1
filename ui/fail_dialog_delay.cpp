/*
 * Hides a button and shows it again from a routine on the dialog, which keeps a reference to the
 * button.
 */
#include "ui/fail_dialog_delay.h"

#include "core/coroutine_helper.h"
#include "engine/component.h"
#include "engine/game_object.h"

void ShowFreeButtonLater(engine::Component& dialog, engine::GameObject& button) {
  button.SetActive(false);
  dialog.StartRoutine(
      QuillfenGames::CoroutineHelper::CoroutineDelay(kFailDialogFreeButtonDelay, [&button] { button.SetActive(true); }));
}
