#pragma once
// Continuations of outside work (adverts, prompts) may arrive after the scene that asked for them is gone.
// WhileAlive wraps a step so that it runs only while its owner component still exists, and then on it.
//   ads.ShowRAD("Skip_Level", WhileAlive(*this, [](GameFailDialog& dialog, bool success) { ... }));
#include <utility>

#include "engine/engine.h"

template <class Owner, class Step>
auto WhileAlive(Owner& owner, Step step) {
  return [engine = &owner.engine(), id = owner.gameObject().Id(), step = std::move(step)](auto&&... args) {
    if (engine::GameObject* object = engine->Find(id))
      if (auto* alive = object->template GetComponent<Owner>()) step(*alive, std::forward<decltype(args)>(args)...);
  };
}
