#pragma once
// Whether the game may start threads of its own here. A browser's page has one thread for the game (threads
// there need cross-origin isolation that a plain web host does not give), so stand-ins that would use a
// thread of their own run on the game's.

namespace platform {

bool CanStartThreads();

}  // namespace platform
