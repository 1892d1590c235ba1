#pragma once
// The process-wide event bus. Handlers of a name run at once, synchronously, in registration order.
// Main thread only; it takes no lock.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event_handler.h"
#include "core/event_message.h"

class EventManager {
 public:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using HandlerList = std::vector<EventHandler>;
  using ListenerMap = std::unordered_map<std::string, HandlerList, NameHash, std::equal_to<>>;

  // Event name (exact, case-sensitive) -> handlers in call order. A name once entered stays for the whole run,
  // also when its list is empty; nothing ever clears the map.
  static inline ListenerMap eventListeners;

  static EventManager& Instance();

  // Appends `action` to the list of `eventName`; an equal handler already there moves to the end.
  void Register(std::string_view eventName, EventHandler action);
  // Takes `action` off the list of `eventName`; an unknown name or handler changes nothing.
  void Unregister(std::string_view eventName, EventHandler action);
  // Calls the handlers of `eventName` with `msg` (null for events without payload). The list is taken as it
  // is now: handlers added meanwhile wait for the next Notify, handlers removed meanwhile are still called.
  // A handler may publish again; that dispatch runs to its end first. Handler failures propagate.
  void Notify(std::string_view eventName, const EventMessage* msg = nullptr);
  void Notify(std::string_view eventName, const EventMessage& msg) { Notify(eventName, &msg); }

 private:
  EventManager() = default;

  // One reusable snapshot per dispatch depth, so a dispatch allocates nothing once warm. A deque keeps the
  // outer snapshots in place when a nested dispatch adds a level.
  std::deque<HandlerList> snapshots_;
  size_t depth_ = 0;
};
