#pragma once
// A browser's key codes (KeyboardEvent.code: "KeyB", "Digit1", "Space", "ArrowUp") to the engine's key codes
// (engine/input.h). The code names the key's place, not its letter, so a layout's letters do not matter.
#include <string_view>

namespace platform {

// The engine's code for a KeyboardEvent.code, or -1 for keys the engine does not name.
int EngineKeyFromDomCode(std::string_view code);

}  // namespace platform
