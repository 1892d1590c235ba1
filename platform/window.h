#pragma once
// The desktop window: a GLFW window with an OpenGL ES 3.0 context, reporting the mouse as touch 0, the keys and
// the framebuffer size to the engine before each frame.
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "platform/mouse_touch.h"

struct GLFWwindow;

namespace engine {
class Engine;
}

namespace platform {

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  // Screen coordinates (pixels on most displays); portrait 9:16 by default.
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool visible = true;
  bool resizable = true;
  // Multisampling; 0 turns it off. A software renderer always draws without.
  int samples = 4;
  std::string title = "deskdarts";
};

// One window at a time: the window owns GLFW's initialisation for its life.
class Window {
 public:
  // Throws WindowError saying why when no display or no GLES 3 context can be had.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ShouldClose() const;
  void RequestClose();
  // Handles the window's events and reports them for the coming frame: screen size, touch 0, mouse, keys.
  void PollInput(engine::Engine& engine);
  // Drawable size in pixels (as of the last PollInput).
  glm::ivec2 FramebufferSize() const { return framebuffer_; }
  void SwapBuffers();
  // Blocks until the GPU has finished every command so far (for timing a frame).
  void Finish();
  // 1 waits for the display's refresh at each swap, 0 does not.
  void SetSwapInterval(int interval);
  // Hz of the monitor the window is on (the primary one), 0 when unknown.
  int RefreshRate() const;
  // What drew the frames, e.g. "OpenGL ES 3.2 Mesa 22.3.6 on llvmpipe (EGL)".
  const std::string& Describe() const { return description_; }

 private:
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnFocus(GLFWwindow* w, int focused);
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);
  static void OnWindowSize(GLFWwindow* w, int width, int height);
  glm::vec2 CursorPixel(double x, double y) const;

  GLFWwindow* window_ = nullptr;
  engine::Engine* polling_ = nullptr;  // set during PollInput, for the key callback
  MouseTouch mouse_;
  // Kept from GLFW's size callbacks: asking the window system every frame would cost a round trip.
  glm::ivec2 framebuffer_{0}, windowSize_{0};
  std::string description_;
};

}  // namespace platform
