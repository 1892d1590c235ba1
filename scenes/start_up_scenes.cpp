/*
 * Builds the two scenes that come before the game. The first is a single object whose MainScene
 * component does the work; the second draws a static splash and adds the connection watcher and
 * the SDKScene component that controls it. The watcher has to be built before SDKScene, which
 * keeps a pointer to its object.
 */
#include "scenes/start_up_scenes.h"

#include "core/palette.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scenes/dialogs_layout.h"
#include "scenes/tuning/hud_tuning.h"
#include "services/main_scene.h"
#include "services/sdk_scene.h"
#include "ui/no_internet_dialog.h"

namespace scenes {
namespace {

using namespace engine::ui::build;
namespace hud = tuning::hud;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr Font kNameFont{170.0f, palette::kWhite, true};
constexpr Font kLoadingFont{48.0f, palette::kWhite, false};

// The splash: the game's name on its sky while the SDK starts.
void BuildSplash(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject(kSplash);
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  canvas.referenceResolution = hud::kReferenceResolution;
  canvas.matchWidthOrHeight = hud::kMatchWidthOrHeight;
  root.AddComponent<engine::ui::RectTransform>();
  AddImage(Stretched(engine, "Sky", &root.transform()), "", palette::kSky);
  engine::GameObject& board = Rect(engine, "Board", &root.transform(), {kCentre, kCentre, {0, 160}, {420, 420}});
  AddImage(board, "circle", palette::kCream);
  // The ring and the bull are children of the board and share its centre, so they move with it.
  // Diameters of 420, 280 and 120 leave a cream band 70 wide and a red one 80 wide.
  AddImage(Rect(engine, "Ring", &board.transform(), {kCentre, kCentre, {0, 0}, {280, 280}}), "circle",
           palette::kTomato);
  AddImage(Rect(engine, "Bull", &board.transform(), {kCentre, kCentre, {0, 0}, {120, 120}}), "circle", palette::kCream);
  // The board spans -50 to 370 in y, the name -280 to -80 and the loading line -370 to -290, so
  // none of them overlap.
  Label(engine, "Name", &root.transform(), {kCentre, kCentre, {0, -180}, {1000, 200}}, "deskdarts", kNameFont);
  Label(engine, "Loading", &root.transform(), {kCentre, kCentre, {0, -330}, {1000, 80}}, "Loading...", kLoadingFont);
}

}  // namespace

void BuildMainScene(engine::Engine& engine) { engine.CreateObject("MainScene").AddComponent<MainScene>(); }

void BuildSDKScene(engine::Engine& engine) {
  BuildSplash(engine);
  NoInternetDialog& watcher = BuildNoInternetDialog(engine);
  // Switched off as a whole object, which is why SDKScene gets the object and not the component:
  // it needs something it can activate.
  watcher.gameObject().SetActive(false);
  engine.CreateObject("SDKScene").AddComponent<SDKScene>().NoInternetDialog = &watcher.gameObject();
}

}  // namespace scenes
