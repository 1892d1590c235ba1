#pragma once
// GLFW key codes to the engine's key codes (engine/input.h).

namespace platform {

// The engine's code for a GLFW key, or -1 for keys the engine does not name.
int EngineKey(int glfwKey);

}  // namespace platform
