#pragma once
// The "Game" scene: the arena (environments, desks, props), the two throwers with their characters, the
// computer opponent, the camera, the sound manager, the level controller and the HUD, with every
// scene-set field given its value (the tuning tables in scenes/tuning/ hold the numbers).
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kGameScene = "Game";

// Object names other code looks for, as a player would look at the screen.
namespace GameSceneNames {
constexpr const char* kMainCamera = "Main Camera";
constexpr const char* kAim = "Aim";
constexpr const char* kPlayer = "Player";
// The player's character, under kPlayer.
constexpr const char* kPlayerModel = "PlayerModel";
constexpr const char* kOpponent = "OpponentPlayer";
constexpr const char* kController = "GameController";
}  // namespace GameSceneNames

void BuildGameScene(engine::Engine& engine);

}  // namespace scenes
