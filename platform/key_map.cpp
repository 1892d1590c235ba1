/*
 * Maps keys by range where the codes run in step and by a switch elsewhere, with -1 for the rest.
 */
#include "platform/key_map.h"

#include <GLFW/glfw3.h>

#include "engine/input.h"

namespace platform {

int EngineKey(int glfwKey) {
  namespace key = engine::key;
  // GLFW names printable keys by their upper-case ASCII code, as the engine does.
  if (glfwKey >= GLFW_KEY_SPACE && glfwKey <= GLFW_KEY_GRAVE_ACCENT) return glfwKey;
  switch (glfwKey) {
    case GLFW_KEY_ESCAPE: return key::Escape;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return key::Enter;
    case GLFW_KEY_TAB: return key::Tab;
    case GLFW_KEY_BACKSPACE: return key::Backspace;
    case GLFW_KEY_RIGHT: return key::Right;
    case GLFW_KEY_LEFT: return key::Left;
    case GLFW_KEY_DOWN: return key::Down;
    case GLFW_KEY_UP: return key::Up;
    default: break;
  }
  // Keypad digits become the same codes as the top row: keypad 7 gives '0' + 7, or 55, so callers
  // can't tell them apart.
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return '0' + (glfwKey - GLFW_KEY_KP_0);
  return -1;
}

}  // namespace platform
