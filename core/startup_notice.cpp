/*
 * Keeps at most one pending text in a function-local static that Set, Take and Peek share.
 */
#include "core/startup_notice.h"

#include <utility>

#include "core/game_instances.h"

namespace StartupNotice {
namespace {

std::optional<std::string>& Slot() {
  static std::optional<std::string> notice;
  // Runs once, on first access, so the reset is registered before any notice can be stored.
  static const bool registered = [] {
    GameInstances::Register(GameInstances::Scope::Launch, [] { notice.reset(); });
    return true;
  }();
  (void)registered;
  return notice;
}

}  // namespace

void Set(std::string text) { Slot() = std::move(text); }

std::optional<std::string> Take() { return std::exchange(Slot(), std::nullopt); }

const std::optional<std::string>& Peek() { return Slot(); }

}  // namespace StartupNotice
