/*
 * Shows timed messages on one shared panel, counting pending hides so that overlapping shows don't
 * cut each other short.
 */
#include "ui/toast_canvas.h"

#include <string>

#include "core/coroutine_helper.h"
#include "core/game_instances.h"
#include "engine/game_object.h"
#include "engine/ui/graphics.h"

ToastCanvas* ToastCanvas::Instance = nullptr;

void ToastCanvas::OnCreate() {
  Instance = this;
  GameInstances::Register(GameInstances::Scope::SceneLoad, [] { Instance = nullptr; });
}

void ToastCanvas::OnDestroy() {
  // A newer toast may already have taken Instance over; it must stay then.
  if (Instance == this) Instance = nullptr;
}

void ToastCanvas::Show(std::string_view str, float time) {
  if (ToastText) ToastText->text = std::string(str);
  if (Toast) Toast->SetActive(true);
  ++ShowCounter;
  StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(time, [this] {
    --ShowCounter;
    // With two 1 s shows at 0 and 0.5 s, the hide at 1 s leaves the counter at 1 and the one at
    // 1.5 s closes the panel.
    if (ShowCounter == 0 && Toast) Toast->SetActive(false);
  }));
}
