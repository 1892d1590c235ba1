/*
 * Ties the page's canvas to the engine: the constructor creates the WebGL context and registers
 * browser callbacks, which receive this object as their user pointer. Between frames those
 * callbacks turn touches and mouse events into one shared finger state and pass key presses
 * straight to the engine's input. PollInput, called before each engine tick, measures the canvas,
 * resizes the drawing buffer and reports the finger. Event positions are converted with the box
 * and buffer size from the latest poll.
 */
#include "platform/web/browser_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/dom_key_map.h"
#include "platform/gl.h"
#include "platform/window.h"

namespace platform {
namespace {

// The script below looks the element up by its id, so both must name the same canvas.
constexpr const char* kCanvas = "#canvas";

// The canvas's box on the page in CSS pixels (left, top, width, height), into `out`.
EM_JS(void, deskdarts_canvas_box, (float* out), {
  var r = document.getElementById('canvas').getBoundingClientRect();
  HEAPF32[out >> 2] = r.left;
  HEAPF32[(out >> 2) + 1] = r.top;
  HEAPF32[(out >> 2) + 2] = r.width;
  HEAPF32[(out >> 2) + 3] = r.height;
});

}  // namespace

BrowserWindow::BrowserWindow(engine::Engine& engine, HiddenHandler onHidden, void* user)
    : engine_(engine), onHidden_(onHidden), user_(user) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // WebGL 2 is what accepts the "#version 300 es" shaders.
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  // A failed creation returns zero or a negative error code. No callback is registered yet, so
  // throwing here leaves none pointing at a dead object.
  if (context_ <= 0) throw WindowError("this browser gives no WebGL 2 context to draw in");
  // The glGetString calls below need a current context, and so does the renderer that the frame
  // loop builds after this window.
  emscripten_webgl_make_context_current(context_);
  description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  engine::log::Info("deskdarts: drawing with " + description_);

  // Returning true from a touch handler stops the browser from scrolling, zooming and making mouse events of
  // the touch. Moves and releases are followed on the whole page, as a window follows a held button.
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  // Sets the buffer and screen size before the first frame and gives BufferPixel a measured canvas
  // box.
  PollInput();
}

// Listeners go first, since they hold a pointer to this object. The call removes every HTML5
// handler registered through Emscripten, not just this window's.
BrowserWindow::~BrowserWindow() {
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void BrowserWindow::PollInput() {
  float box[4] = {};
  deskdarts_canvas_box(box);
  cssOrigin_ = {box[0], box[1]};
  cssSize_ = {box[2], box[3]};
  const double ratio = emscripten_get_device_pixel_ratio();
  // A 390 x 844 canvas at ratio 3 gets a 1170 x 2532 buffer; fractional ratios round to the
  // nearest pixel.
  const glm::ivec2 size{static_cast<int>(std::lround(cssSize_.x * ratio)),
                        static_cast<int>(std::lround(cssSize_.y * ratio))};
  // A canvas laid out at 0 x 0 (not shown yet) keeps the last size.
  if (size.x > 0 && size.y > 0 && size != framebuffer_) {
    // Setting a canvas's size clears its contents even when the size is the same, so this runs
    // only on a change.
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    framebuffer_ = size;
  }
  engine::Screen& screen = engine_.screen();
  // Compared with the screen's own size, not the previous buffer, so the engine is also told when
  // only its side differs. A buffer that never had a size is not reported.
  if (framebuffer_.x > 0 && (framebuffer_.x != screen.width || framebuffer_.y != screen.height))
    screen.Resize(framebuffer_.x, framebuffer_.y);
  finger_.Report(engine_.input());
}

// Scales from CSS to buffer pixels and flips y. With the canvas at (10, 20), 400 x 300 in CSS
// pixels and an 800 x 600 buffer, client point (110, 70) gives x = 100 * 2 = 200 and y = 600 - 50
// * 2 = 500.
glm::vec2 BrowserWindow::BufferPixel(long clientX, long clientY) const {
  // An unlaid-out canvas has zero width; a scale of 1 avoids dividing by it.
  const float sx = cssSize_.x > 0 ? static_cast<float>(framebuffer_.x) / cssSize_.x : 1.0f;
  const float sy = cssSize_.y > 0 ? static_cast<float>(framebuffer_.y) / cssSize_.y : 1.0f;
  return {(static_cast<float>(clientX) - cssOrigin_.x) * sx,
          static_cast<float>(framebuffer_.y) - (static_cast<float>(clientY) - cssOrigin_.y) * sy};
}

int BrowserWindow::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that did not change, and handling those would repeat their last
    // action.
    if (!t.isChanged) continue;
    const int id = static_cast<int>(t.identifier);
    const glm::vec2 at = self->BufferPixel(t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: self->touches_.Began(id, at); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: self->touches_.Moved(id, at); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: self->touches_.Ended(id, at); break;
      default: self->touches_.Canceled(id); break;
    }
  }
  return EM_TRUE;
}

int BrowserWindow::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  const glm::vec2 at = self->BufferPixel(e->clientX, e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    self->finger_.Move(at);
    return EM_FALSE;
  }
  // Only the main button acts as the finger; other buttons are left to the browser.
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) self->finger_.Press(at);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) self->finger_.Release(at);
  // Only the press is consumed, which stops the browser from starting a text selection or drag.
  // Releases may belong to the rest of the page.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

int BrowserWindow::OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
  // Keys held with a modifier are the browser's (reload, copy); a held key repeats only in the browser.
  if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
  const int code = EngineKeyFromDomCode(e->code);
  // A negative code means the engine has no such key, so the browser keeps it.
  if (code < 0) return EM_FALSE;
  // Repeats press nothing but are still consumed, so the browser's default action stays suppressed
  // while the key is held.
  if (!e->repeat) static_cast<BrowserWindow*>(user)->engine_.input().PressKey(code);
  return EM_TRUE;
}

// Once the page loses focus, a touch's end may never arrive, so the touches are dropped here.
int BrowserWindow::OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<BrowserWindow*>(user)->touches_.Lost();
  return EM_FALSE;
}

int BrowserWindow::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  // Done before the handler, which pauses the frame loop when the page hides, so no touch is
  // carried over into the resumed game.
  if (e->hidden) self->touches_.Lost();
  if (self->onHidden_) self->onHidden_(e->hidden != 0, self->user_);
  return EM_FALSE;
}

}  // namespace platform
