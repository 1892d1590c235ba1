#pragma once
// Builds the HUD canvas of the game scene (start screen, status bar, dart counters, turn label, guides,
// tutorial panels, coin label and the end-of-level dialogs) and assigns every layout reference of a
// GameUIController. Object names are the controller's field names, so tests and the autoplay bot find
// elements by name. Call it inside the scene's build, before the controller is created.
//   GameUIController& hud = engine.CreateObject("GameUIController").AddComponent<GameUIController>();
//   HudLayout layout = BuildHudLayout(engine, hud);
#include <string_view>

#include "core/prefab.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class GameUIController;

// Pieces of the canvas that other components point at (the level controller's start-screen pictures and
// finger picture).
struct HudLayout {
  engine::ui::Canvas* Canvas = nullptr;
  // Icons of the current and the next environment in the start screen's progress panel.
  engine::ui::Image* EnvironmentA = nullptr;
  engine::ui::Image* EnvironmentB = nullptr;
  // One progress point (a dot with a hidden child "Highlight"), and the row its copies go into.
  Prefab EnvironmentsProgressPoint;
  engine::Transform* EnvironmentsProgressPointParent = nullptr;
  // The finger picture that follows the pointer; its parent fills the canvas. Hidden.
  engine::ui::RectTransform* ClickFingerRect = nullptr;
};

// Names of the HUD's buttons a player taps (the dialogs' are in dialogs_layout.h).
namespace HudNames {
constexpr std::string_view TapToStartButton = "TapToStartLayerRef";
constexpr std::string_view ReplayButton = "ReplayButton";
constexpr std::string_view ExitChallengeButton = "ExitChallengeButton";
constexpr std::string_view SettingsButton = "SettingsButton";
// The close button of whichever tutorial panel is up.
constexpr std::string_view FinishTutorialButton = "FinishTutorialButton";
}  // namespace HudNames

// Builds the canvas under `parent` (a root object when null) and assigns `hud`'s references; PlayerRef is
// left to the scene. Slots: 6 per dart counter (5 darts at most plus the added one), tutorial panels 0 to 4.
HudLayout BuildHudLayout(engine::Engine& engine, GameUIController& hud, engine::Transform* parent = nullptr);
