// The floor under the game's window start-up: the same window and OpenGL ES context the game opens (its
// default size and multisampling), one frame cleared and shown, then exit. The start-up benchmark times it
// next to the game's own first frame.
#include <cstdio>

#include "platform/gl.h"
#include "platform/window.h"

int main() {
  try {
    platform::Window window(platform::WindowOptions{});
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.SwapBuffers();
    window.Finish();
  } catch (const platform::WindowError& e) {
    std::fprintf(stderr, "startup_floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
