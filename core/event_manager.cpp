/*
 * Keeps a handler list per event name and dispatches over a copy of it, so handlers may register,
 * unregister or publish while one runs. Register and Unregister share RemoveLast, which keeps at
 * most one equal handler in a list.
 */
#include "core/event_manager.h"

#include <algorithm>

namespace {

// Removes the last handler equal to `action`, if any.
void RemoveLast(EventManager::HandlerList& list, const EventHandler& action) {
  auto last = std::find(list.rbegin(), list.rend(), action);
  // base() of a reverse iterator points one past its element, so the extra step lands on the match
  // itself.
  if (last != list.rend()) list.erase(std::next(last).base());
}

}  // namespace

EventManager& EventManager::Instance() {
  static EventManager instance;
  return instance;
}

void EventManager::Register(std::string_view eventName, EventHandler action) {
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end()) {
    eventListeners.emplace(std::string(eventName), HandlerList{action});
    return;
  }
  RemoveLast(it->second, action);
  it->second.push_back(action);
}

void EventManager::Unregister(std::string_view eventName, EventHandler action) {
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end()) return;
  RemoveLast(it->second, action);
}

void EventManager::Notify(std::string_view eventName, const EventMessage* msg) {
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end() || it->second.empty()) return;

  // A handler that publishes at depth 1 gets snapshots_[1], leaving the outer loop's snapshot
  // untouched.
  if (depth_ == snapshots_.size()) snapshots_.emplace_back();
  HandlerList& snapshot = snapshots_[depth_];
  snapshot.assign(it->second.begin(), it->second.end());
  ++depth_;
  // Lowers the depth even when a handler throws; otherwise later dispatches would start a level
  // too deep.
  struct DepthGuard {
    size_t& depth;
    ~DepthGuard() { --depth; }
  } guard{depth_};
  for (const EventHandler& handler : snapshot) handler(msg);
}
