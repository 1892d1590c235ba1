// Read-only questions a page script (the browser test) can ask the running game, the way the headless scene
// tests ask the engine: is an object shown, what does its text say, where is it on the canvas, what is stored.
// Object names are the scene's (ui/hud_layout.h); positions are CSS pixels from the canvas's top-left.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace {

engine::GameObject* Shown(const char* name) {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().FindByName(name) : nullptr;
}

int ShownInSubtree(const engine::Transform& t) {
  int count = t.gameObject().ActiveInHierarchy() ? 1 : 0;
  for (int i = 0; i < t.ChildCount(); ++i) count += ShownInSubtree(*t.GetChild(i));
  return count;
}

void AppendTexts(const engine::Transform& t, std::string& out) {
  if (!t.gameObject().ActiveInHierarchy()) return;
  if (auto* label = t.gameObject().GetComponent<engine::ui::Text>(); label && label->enabled) {
    if (!out.empty()) out += '\n';
    out += label->text;
  }
  for (int i = 0; i < t.ChildCount(); ++i) AppendTexts(*t.GetChild(i), out);
}

}  // namespace

extern "C" {

// 1 when an active object of this name is in the scene.
EMSCRIPTEN_KEEPALIVE int deskdarts_probe_shown(const char* name) { return Shown(name) != nullptr; }

// Active objects in the subtree of the first active object of this name (0 when there is none).
EMSCRIPTEN_KEEPALIVE int deskdarts_probe_shown_count(const char* name) {
  engine::GameObject* object = Shown(name);
  return object ? ShownInSubtree(object->transform()) : 0;
}

// The texts shown on and under the object, one a line ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* deskdarts_probe_text(const char* name) {
  static std::string text;
  text.clear();
  if (engine::GameObject* object = Shown(name)) AppendTexts(object->transform(), text);
  return text.c_str();
}

// "x,y": the centre of the object's rectangle on the canvas in CSS pixels, "" when it has none.
EMSCRIPTEN_KEEPALIVE const char* deskdarts_probe_centre(const char* name, double pixelsPerCss) {
  static std::string at;
  engine::GameObject* object = Shown(name);
  auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || pixelsPerCss <= 0) return "";
  const glm::vec2 c = rect->PixelRect().Center();
  const float height = static_cast<float>(engine::Engine::Current().screen().height);
  at = std::to_string(c.x / pixelsPerCss) + "," + std::to_string((height - c.y) / pixelsPerCss);
  return at.c_str();
}

// A stored int, or `fallback` for a key never written or holding another kind.
EMSCRIPTEN_KEEPALIVE int deskdarts_probe_stored_int(const char* key, int fallback) {
  try {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().prefs().GetInt(key, fallback) : fallback;
  } catch (const engine::PrefsError&) {
    return fallback;
  }
}

// Seconds of real time the game has run through (the sum of its frames' unscaled steps).
EMSCRIPTEN_KEEPALIVE double deskdarts_probe_run_time() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0;
}

}  // extern "C"
