#pragma once
// Capture mode, for recording footage of the game: strips the HUD down to the playfield and pins the
// level's look (environment, desk, characters, the opponent's target points, marks display, darts, coins)
// to chosen values. The pinning is what a scene editor would write into the scene, so it happens once, when
// the scene is built (Pin); the stripping and two settings hold every frame while the game runs.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"

class Environment;
class GameController;
class GameUIController;
class PlayerAI;
class PlayerModel;

namespace engine {
class GameObject;
}

// The capture settings as a file gives them: the scene objects by their place in the scene's lists.
struct CaptureSettings {
  int DartsPerLevel = 0;
  int CoinsCount = 0;
  int TurnIndex = 0;
  int Environment = 0;     // of GameController::Environments
  int Desk = 0;            // of GameController::Desks
  int CharacterModel = 0;  // of the player's characters
  int OpponentModel = 0;   // of PlayerAI::PlayerModels
  std::vector<glm::vec3> DesignedOpponentDartPositions;
  float MatchWidthOrHeight = 0.5f;
  bool EnableMarkLoopMode = false;
  float ShockWaveRange = 0.0f;
  bool ShowDartMarkAfterEveryThrow = false;
  bool SingleMode = false;
};

class UAHelper : public engine::Component {
 public:
  // Scene-set.
  int DartsPerLevel = 0;
  int CoinsCount = 0;
  int TurnIndex = 0;
  Environment* EnvironmentRef = nullptr;
  engine::GameObject* Desk = nullptr;
  PlayerModel* CharacterModel = nullptr;
  PlayerModel* OpponentModel = nullptr;
  std::vector<glm::vec3> DesignedOpponentDartPositions;
  float MatchWidthOrHeight = 0.5f;
  bool EnableMarkLoopMode = false;
  float ShockWaveRange = 0.0f;
  bool ShowDartMarkAfterEveryThrow = false;
  bool SingleMode = false;
  GameController* GameControllerRef = nullptr;
  GameUIController* GameUIControllerRef = nullptr;
  PlayerAI* PlayerAIRef = nullptr;
  std::vector<PlayerModel*> CharacterModels;
  std::vector<PlayerModel*> OpponentModels;
  engine::GameObject* MarksLoop = nullptr;

  // What holds while the game runs: the darts per level, the stripped HUD, the shock wave's reach.
  void Update() override;
  // The scene's pinning, as the editor would write it: called once by the scene builder, after the steps
  // of Update.
  void Pin();
  void HidUIElements();
};

// The game's settings for the level scene, when capture mode is on.
namespace capture {
void Set(std::optional<CaptureSettings> settings);
const std::optional<CaptureSettings>& Get();
// Empty when every index names an object of the scene's lists; else what is wrong.
std::string Check(const CaptureSettings& settings);
}  // namespace capture
