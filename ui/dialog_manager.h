#pragma once
// A host that makes dialogs from templates under one container and hands each its parameters. The game's
// own dialogs are shown and hidden in place; this host serves dialogs made on demand.
//   engine::GameObject& made = DialogManager::Instance->AddDialog(MessageTemplate, {{"text", std::string("Hi")}});
#include <any>
#include <map>
#include <string>

#include "core/prefab.h"
#include "engine/component.h"

// A dialog that takes parameters when the host makes it.
class IDialog {
 public:
  using Params = std::map<std::string, std::any>;
  virtual ~IDialog() = default;
  virtual void SetDialogParams(const Params& paramsDictionary) = 0;
};

class DialogManager : public engine::Component {
 public:
  // The host of the current scene; set when created.
  static DialogManager* Instance;

  // Scene-set: where new dialogs go.
  engine::Transform* DialogsContainer = nullptr;

  void OnCreate() override;
  void OnDestroy() override;

  // A copy of `dialogTemplate` under DialogsContainer; its IDialog component, if any, gets the parameters
  // (after its own creation). Returns the copy.
  engine::GameObject& AddDialog(const Prefab& dialogTemplate, const IDialog::Params& paramsDictionary);
};
