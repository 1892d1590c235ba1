// Drawing a frame, in a hidden window: the game's own level at 540x960 (the scene, its HUD and effects, at
// the player's first turn), and a synthetic desk scene of about 20 small meshes (darts standing on a desk)
// under a HUD of 15 interface elements. Under Xvfb this is Mesa's software GL (llvmpipe), so the figures
// are the CPU's; the label names what drew. Skipped when no display can be opened.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/game_instances.h"
#include "core/progress.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "platform/renderer.h"
#include "platform/window.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"

namespace {

engine::MeshRenderer& AddMesh(engine::Engine& e, const char* name, glm::vec3 at, glm::vec4 color) {
  auto& object = e.CreateObject(name);
  object.transform().SetLocalPosition(at);
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = std::make_shared<engine::Mesh>();
  r.material.color = color;
  return r;
}

engine::ui::RectTransform& AddRect(engine::Engine& e, engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                   glm::vec2 at, glm::vec2 size) {
  auto& object = e.CreateObject(std::move(name), &parent.transform());
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return rect;
}

// A camera over a desk with 20 darts (a shaft and a point each) and a HUD: a level title, two score
// panels with texts, a coin counter, a progress bar, a round button and icons.
void BuildLevel(engine::Engine& e) {
  e.BeginBuild();
  auto& cam = e.CreateObject("Camera");
  cam.transform().SetLocalPosition({0.0f, 6.2f, -6.8f});
  cam.transform().LookAt({0.0f, 0.0f, 0.9f});
  cam.AddComponent<engine::Camera>();
  e.CreateObject("Light").transform().LookAt(glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f)));
  e.FindByName("Light")->AddComponent<engine::Light>();
  engine::AppendBox(*AddMesh(e, "Floor", {0, -1.05f, 2}, {0.62f, 0.84f, 0.72f, 1}).mesh, {30, 0.1f, 30}, glm::vec4(1));
  engine::AppendBox(*AddMesh(e, "Desk", {0, -0.5f, 0.5f}, {0.96f, 0.62f, 0.3f, 1}).mesh, {4.2f, 1, 6}, glm::vec4(1));
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 at(-1.6f + 0.35f * static_cast<float>(i % 10), 0.35f, -1.0f + 1.2f * static_cast<float>(i / 10));
    auto& dart = AddMesh(e, "Dart", at, i % 2 ? glm::vec4(0.93f, 0.22f, 0.28f, 1) : glm::vec4(0.2f, 0.42f, 0.96f, 1));
    engine::AppendCylinder(*dart.mesh, 0.03f, 0.03f, 0.6f, 8, glm::vec4(1));
    engine::AppendCone(*dart.mesh, 0.05f, 0.12f, 8, glm::vec4(1),
                       glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.36f, 0)));
  }
  auto& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>();
  const auto text = [&](const char* name, glm::vec2 anchor, glm::vec2 at, const char* value, float size) {
    auto& t = AddRect(e, canvas, name, anchor, at, {500, 120}).gameObject().AddComponent<engine::ui::Text>();
    t.text = value;
    t.fontSize = size;
    t.outline = true;
  };
  const auto image = [&](const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, const char* sprite) {
    auto& i = AddRect(e, canvas, name, anchor, at, size).gameObject().AddComponent<engine::ui::Image>();
    i.sprite = sprite;
    i.color = {1.0f, 0.85f, 0.2f, 0.9f};
    return &i;
  };
  text("Level", {0.5f, 1}, {0, -80}, "LEVEL 12", 90);
  image("LeftPanel", {0, 1}, {40, -220}, {300, 120}, "round");
  text("LeftScore", {0, 1}, {40, -220}, "128", 70);
  image("RightPanel", {1, 1}, {-40, -220}, {300, 120}, "round");
  text("RightScore", {1, 1}, {-40, -220}, "96", 70);
  image("Coin", {0, 1}, {40, -380}, {80, 80}, "circle");
  text("Coins", {0, 1}, {140, -380}, "2450", 56);
  auto* bar = image("Progress", {0.5f, 1}, {0, -500}, {700, 40}, "round");
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillAmount = 0.6f;
  image("Button", {0.5f, 0}, {0, 150}, {560, 170}, "round");
  text("ButtonLabel", {0.5f, 0}, {0, 175}, "THROW", 80);
  for (int i = 0; i < 4; ++i)
    image("Dot", {0.5f, 0}, {-150.0f + 100.0f * static_cast<float>(i), 380}, {60, 60}, "circle");
  e.EndBuild();
}

// The game's default window, hidden; null (the benchmark skipped, saying why) when no display can be opened.
std::unique_ptr<platform::Window> HiddenWindow(benchmark::State& state) {
  try {
    platform::WindowOptions options;
    options.visible = false;
    return std::make_unique<platform::Window>(options);
  } catch (const platform::WindowError& e) {
    state.SkipWithError(("no display (run under xvfb-run): " + std::string(e.what())).c_str());
    return nullptr;
  }
}

void BM_DrawLevelFrame(benchmark::State& state) {
  const auto quiet = engine::log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Engine engine({});
  std::unique_ptr<platform::Window> window = HiddenWindow(state);
  if (!window) {
    engine::log::SetSink(quiet);
    return;
  }
  platform::Renderer renderer(engine);
  engine::log::SetSink(quiet);
  BuildLevel(engine);
  const glm::ivec2 size = window->FramebufferSize();
  for (int i = 0; i < 3; ++i) {
    engine.Tick(1.0f / 60.0f);
    renderer.Draw(engine, size);
    window->Finish();
  }
  for (auto _ : state) {
    engine.Tick(1.0f / 60.0f);
    renderer.Draw(engine, size);
    window->Finish();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls + renderer.stats().shadowDrawCalls;
  state.counters["meshes"] = renderer.stats().meshesDrawn;
  state.counters["ui_quads"] = renderer.stats().uiQuads;
  state.SetLabel(window->Describe());
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawGameLevelFrame(benchmark::State& state) {
  const auto quiet = engine::log::SetSink([](engine::LogLevel, std::string_view) {});
  GameInstances::ResetForLaunch();
  engine::Engine engine({nullptr, 5, DESKDARTS_RESOURCE_DIR});
  std::unique_ptr<platform::Window> window = HiddenWindow(state);
  if (!window) {
    engine::log::SetSink(quiet);
    return;
  }
  platform::Renderer renderer(engine);
  scenes::RegisterScenes(engine);
  Progress::SetLevel(4);
  engine.scenes().LoadScene(scenes::kGameScene);
  const glm::ivec2 size = window->FramebufferSize();
  engine.screen().Resize(size.x, size.y);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      engine.Tick(1.0f / 60.0f);
      renderer.Draw(engine, size);
    }
  };
  // The start screen, a tap to start, then the camera's way to the player's first turn.
  frames(30);
  engine::Touch touch;
  touch.position = glm::vec2(size) * glm::vec2(0.5f, 0.45f);
  for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
    touch.phase = phase;
    engine.input().SetTouches({touch});
    frames(1);
  }
  engine.input().SetTouches({});
  frames(240);
  window->Finish();
  for (auto _ : state) {
    renderer.Draw(engine, size);
    window->Finish();
  }
  engine::log::SetSink(quiet);
  state.counters["draw_calls"] = renderer.stats().drawCalls + renderer.stats().shadowDrawCalls;
  state.counters["meshes"] = renderer.stats().meshesDrawn;
  state.counters["ui_quads"] = renderer.stats().uiQuads;
  state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y) + ", " + window->Describe());
}
BENCHMARK(BM_DrawGameLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
