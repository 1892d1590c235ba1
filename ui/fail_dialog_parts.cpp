/*
 * Gives the failure dialogs a button that appears late and an advert button whose look follows the
 * advert's state.
 */
#include "ui/fail_dialog_parts.h"

#include "core/coroutine_helper.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "services/game_ads_manager.h"

void ShowFreeButtonLater(engine::Component& dialog, engine::GameObject& button) {
  button.SetActive(false);
  dialog.StartRoutine(
      QuillfenGames::CoroutineHelper::CoroutineDelay(kFailDialogFreeButtonDelay, [&button] { button.SetActive(true); }));
}

void ShowAdButtonState(engine::GameObject* valid, engine::GameObject* invalid) {
  const bool loaded = GameAdsManager::Instance().IsRADValid();
  // The dialogs call this every frame, so a background is switched only when its state differs.
  if (valid && valid->ActiveSelf() != loaded) valid->SetActive(loaded);
  if (invalid && invalid->ActiveSelf() == loaded) invalid->SetActive(!loaded);
}
