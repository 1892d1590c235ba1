/*
 * Tests the callback before forwarding, because calling an empty std::function throws.
 */
#include "core/ani_event.h"

namespace QuillfenGames {

void AniEvent::OnAction(const std::string& name) {
  if (OnAniAction) OnAniAction(name);
}

}  // namespace QuillfenGames
