#pragma once
// The page's canvas as the game's window: a WebGL 2 context (OpenGL ES 3.0), the drawing buffer kept at the
// canvas's size on screen times the device pixel ratio, touches as the finger (the first touch down; the
// others are ignored), the mouse as on the desktop, keys, and the page losing focus or being hidden.
#include <string>

#include <glm/vec2.hpp>

#include "platform/mouse_touch.h"
#include "platform/touch_finger.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {
class Engine;
}

namespace platform {

class BrowserWindow {
 public:
  // Called when the page is hidden (true) or shown again (false).
  using HiddenHandler = void (*)(bool hidden, void* user);

  // Throws WindowError when the browser gives no WebGL 2 context.
  BrowserWindow(engine::Engine& engine, HiddenHandler onHidden, void* user);
  ~BrowserWindow();
  BrowserWindow(const BrowserWindow&) = delete;
  BrowserWindow& operator=(const BrowserWindow&) = delete;

  // Sizes the drawing buffer to the canvas on screen and reports the screen size and the finger for the
  // coming frame.
  void PollInput();
  glm::ivec2 FramebufferSize() const { return framebuffer_; }
  // What draws the frames, e.g. "OpenGL ES 3.0 (WebGL 2.0) on WebKit WebGL".
  const std::string& Describe() const { return description_; }

 private:
  static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static int OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
  static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  // A point in CSS pixels from the page's top-left to drawing-buffer pixels from the bottom-left.
  glm::vec2 BufferPixel(long clientX, long clientY) const;

  engine::Engine& engine_;
  HiddenHandler onHidden_;
  void* user_;
  int context_ = 0;
  MouseTouch finger_;
  TouchFinger touches_{finger_};
  glm::ivec2 framebuffer_{0};
  glm::vec2 cssOrigin_{0.0f}, cssSize_{0.0f};  // the canvas on the page, CSS pixels
  std::string description_;
};

}  // namespace platform
