/*
 * Opens a GLFW window by trying context APIs and sample counts in turn, then turns GLFW's
 * callbacks into engine input. The callbacks are static and find their Window through GLFW's user
 * pointer. During PollInput, key presses go straight to the engine, while mouse and size changes
 * are kept in members and handed over once polling is done.
 */
#include "platform/window.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/gl.h"
#include "platform/key_map.h"
#include "platform/software_gl.h"

namespace platform {
namespace {

// GLFW's calls only return null or false on failure, so the latest error text is kept here for the
// constructor's exceptions.
std::string lastGlfwError;

void OnGlfwError(int, const char* text) { lastGlfwError = text ? text : "unknown error"; }

// Returns null on failure. Fullscreen takes over the primary monitor's current mode, so the
// display keeps its resolution; without a monitor the window opens at the requested size instead.
GLFWwindow* Create(const WindowOptions& o, int contextApi, int samples) {
  // Hints persist between calls, so each attempt starts again from the defaults.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_RESIZABLE, o.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
  GLFWmonitor* monitor = nullptr;
  int w = o.width, h = o.height;
  if (o.fullscreen) {
    monitor = glfwGetPrimaryMonitor();
    if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
      w = mode->width;
      h = mode->height;
    }
  }
  return glfwCreateWindow(w, h, o.title.c_str(), monitor, nullptr);
}

const char* Renderer() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

}  // namespace

Window::Window(const WindowOptions& options) {
  // GLFW allows this before glfwInit, and a failing start needs it to record the reason.
  glfwSetErrorCallback(OnGlfwError);
  lastGlfwError.clear();
  if (!glfwInit()) {
    const char* display = std::getenv("DISPLAY");
    throw WindowError("cannot open a window: " + lastGlfwError +
                      (display && *display ? "" : " (DISPLAY is not set: run under xvfb-run, or with --headless)"));
  }
  // EGL first, as on phones and the web; the native (GLX) path also gives GLES 3 on Mesa.
  const struct {
    int api;
    const char* name;
  } apis[] = {{GLFW_EGL_CONTEXT_API, "EGL"}, {GLFW_NATIVE_CONTEXT_API, "native"}};
  const char* used = nullptr;
  int samples = 0;
  for (const auto& api : apis) {
    // With 4 samples the order is EGL 4, EGL 0, native 4, native 0; with 0 samples each API is
    // tried once.
    for (int tried : {options.samples, 0}) {
      samples = tried;
      if ((window_ = Create(options, api.api, samples))) break;
      if (samples == 0) break;
    }
    if (window_) {
      used = api.name;
      glfwMakeContextCurrent(window_);
      // A software rasteriser would spend a third of each frame on the samples: it draws without them.
      if (samples > 0 && SoftwareGl()) {
        // The sample count is fixed when a window is created, so dropping it takes a new window.
        // If that one fails, window_ is null and the throw below reports it.
        glfwDestroyWindow(window_);
        samples = 0;
        window_ = Create(options, api.api, samples);
      }
      break;
    }
  }
  if (!window_) {
    // Copied first, since glfwTerminate could report an error of its own. The destructor does not
    // run after a throwing constructor, so GLFW is shut down here.
    const std::string why = lastGlfwError;
    glfwTerminate();
    throw WindowError("cannot open an OpenGL ES 3.0 window: " + why);
  }
  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, OnKey);
  glfwSetMouseButtonCallback(window_, OnButton);
  glfwSetCursorPosCallback(window_, OnCursor);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
  glfwSetWindowSizeCallback(window_, OnWindowSize);
  // The size callbacks only report changes, so the starting sizes are asked for once.
  glfwGetFramebufferSize(window_, &framebuffer_.x, &framebuffer_.y);
  glfwGetWindowSize(window_, &windowSize_.x, &windowSize_.y);
  // The window may be the second one, whose context has not been current yet; the swap interval
  // and glGetString need it.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(1);
  description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " + Renderer() + " (" +
                 used + (samples > 0 ? ", " + std::to_string(samples) + "x multisampling" : "") + ")";
  engine::log::Info("deskdarts: drawing with " + description_);
}

Window::~Window() {
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(window_); }
// Only raises the flag that ShouldClose reads; the window stays open until the destructor.
void Window::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
void Window::SwapBuffers() { glfwSwapBuffers(window_); }
void Window::Finish() { glFinish(); }
void Window::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

int Window::RefreshRate() const {
  // GLFW gives a monitor only for fullscreen windows, hence the fallback to the primary one.
  GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
  if (!monitor) monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode ? mode->refreshRate : 0;
}

void Window::PollInput(engine::Engine& engine) {
  polling_ = &engine;
  glfwPollEvents();
  polling_ = nullptr;
  const glm::ivec2 size = framebuffer_;
  engine::Screen& screen = engine.screen();
  // A minimised window reports 0 x 0; the engine keeps the last real size.
  if (size.x > 0 && size.y > 0 && (size.x != screen.width || size.y != screen.height)) screen.Resize(size.x, size.y);
  mouse_.Report(engine.input());
}

// Cursor positions are in window coordinates from the top-left; the engine wants framebuffer pixels from the
// bottom-left (they differ on high-density displays).
glm::vec2 Window::CursorPixel(double x, double y) const {
  // With a 540 x 960 window and a 1080 x 1920 framebuffer both scales are 2, so the cursor at
  // (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window size of 0 uses scale 1 to avoid
  // dividing by zero.
  const glm::ivec2 fb = framebuffer_, win = windowSize_;
  const double sx = win.x > 0 ? static_cast<double>(fb.x) / win.x : 1.0;
  const double sy = win.y > 0 ? static_cast<double>(fb.y) / win.y : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(fb.y - y * sy)};
}

void Window::OnKey(GLFWwindow* w, int key, int, int action, int) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
  const int code = EngineKey(key);
  // Repeats and releases are ignored, so a held key counts once. A press arriving outside
  // PollInput has no engine to go to and is dropped.
  if (action == GLFW_PRESS && code >= 0 && self->polling_) self->polling_->input().PressKey(code);
}

void Window::OnButton(GLFWwindow* w, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  const glm::vec2 at = self->CursorPixel(x, y);
  if (action == GLFW_PRESS) self->mouse_.Press(at);
  if (action == GLFW_RELEASE) self->mouse_.Release(at);
}

void Window::OnCursor(GLFWwindow* w, double x, double y) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
  self->mouse_.Move(self->CursorPixel(x, y));
}

void Window::OnFramebufferSize(GLFWwindow* w, int width, int height) {
  static_cast<Window*>(glfwGetWindowUserPointer(w))->framebuffer_ = {width, height};
}

void Window::OnWindowSize(GLFWwindow* w, int width, int height) {
  static_cast<Window*>(glfwGetWindowUserPointer(w))->windowSize_ = {width, height};
}

void Window::OnFocus(GLFWwindow* w, int focused) {
  // GLFW sends made-up releases for held buttons after this callback, so cancelling here comes
  // before the release can count as a real one.
  if (!focused) static_cast<Window*>(glfwGetWindowUserPointer(w))->mouse_.Cancel();
}

}  // namespace platform
