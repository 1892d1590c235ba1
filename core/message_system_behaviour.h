#pragma once
// Base of every component that handles bus events. It registers its handlers while it is created (OnCreate)
// and loses them all when it is destroyed; nothing else removes them.
//   void OnCreate() override {
//     RegisterEvent<&GameController::TurnPlayer>(MessageSystemEvents::Game::TurnPlayer);
//   }
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/event_handler.h"
#include "core/event_manager.h"
#include "engine/component.h"

class MessageSystemBehaviour : public engine::Component {
 public:
  ~MessageSystemBehaviour() override;

  // Registers `action` on the bus and records it under `eventName`. A component holds one handler per name:
  // a second one under a name it holds throws std::logic_error and leaves the bus as it was.
  void RegisterEvent(std::string_view eventName, EventHandler action);
  // Registers this component's own member function, e.g. RegisterEvent<&Dart::BlowAway>(name).
  template <auto Method>
  void RegisterEvent(std::string_view eventName) {
    auto* owner = dynamic_cast<event_handler_detail::OwnerOf<Method>*>(this);
    if (!owner)
      throw std::logic_error("MessageSystemBehaviour: handler of another class for " + std::string(eventName));
    RegisterEvent(eventName, EventHandler::Bind<Method>(owner));
  }
  // Unregisters `action` from the bus and forgets the name.
  void UnregisterEvent(std::string_view eventName, EventHandler action);

  // Unregisters every recorded handler. A subclass that overrides it calls this one; the destructor repeats
  // the removal for one that forgets.
  void OnDestroy() override;

 protected:
  // Event name -> the handler this component registered under it.
  std::map<std::string, EventHandler, std::less<>> events;

 private:
  void UnregisterAll();
};
