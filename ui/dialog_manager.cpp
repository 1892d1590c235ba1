/*
 * Publishes the scene's current dialog host and builds dialogs from templates under its container.
 */
#include "ui/dialog_manager.h"

#include <vector>

#include "core/game_instances.h"
#include "engine/engine.h"

DialogManager* DialogManager::Instance = nullptr;

void DialogManager::OnCreate() {
  Instance = this;
  GameInstances::Register(GameInstances::Scope::SceneLoad, [] { Instance = nullptr; });
}

void DialogManager::OnDestroy() {
  // A newer host may already have taken the pointer, so an old one clears it only if it is still
  // its own.
  if (Instance == this) Instance = nullptr;
}

engine::GameObject& DialogManager::AddDialog(const Prefab& dialogTemplate, const IDialog::Params& paramsDictionary) {
  engine::GameObject& dialog = engine().Instantiate(dialogTemplate);
  dialog.transform().SetParent(DialogsContainer, false);
  std::vector<IDialog*> found;
  dialog.GetComponentsInChildren<IDialog>(found, true);
  if (!found.empty()) found.front()->SetDialogParams(paramsDictionary);
  return dialog;
}
