#include "core/message_system_behaviour.h"

MessageSystemBehaviour::~MessageSystemBehaviour() { UnregisterAll(); }

void MessageSystemBehaviour::RegisterEvent(std::string_view eventName, EventHandler action) {
  // Refused before the bus sees it: a handler left on the bus without a record would outlive the component.
  if (events.contains(eventName))
    throw std::logic_error("MessageSystemBehaviour: a handler is already registered for " + std::string(eventName));
  EventManager::Instance().Register(eventName, action);
  events.emplace(std::string(eventName), action);
}

void MessageSystemBehaviour::UnregisterEvent(std::string_view eventName, EventHandler action) {
  EventManager::Instance().Unregister(eventName, action);
  if (auto it = events.find(eventName); it != events.end()) events.erase(it);
}

void MessageSystemBehaviour::OnDestroy() { UnregisterAll(); }

void MessageSystemBehaviour::UnregisterAll() {
  for (const auto& [eventName, action] : events) EventManager::Instance().Unregister(eventName, action);
  events.clear();
}
