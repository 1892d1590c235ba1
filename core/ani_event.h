#pragma once
// Sits next to an animated model and relays the named events its clips fire to one subscriber
// (the human thrower listens for "OnThrowDart").
#include <functional>
#include <string>

#include "engine/component.h"

namespace QuillfenGames {

class AniEvent : public engine::Component {
 public:
  std::function<void(const std::string&)> OnAniAction;

  // Called for an animation event naming this operation; passes `name` on, or does nothing without subscriber.
  void OnAction(const std::string& name);
};

}  // namespace QuillfenGames
