// The controller's desk position tests: the throwers' queries, under the controller's names.
#include "actors/desk_position_tests.h"
#include "game/game_controller.h"

// Forwards to the shared tests, so the controller and the throwers judge a position alike. Change
// the rules there, not here.
bool GameController::IsOnDesk(glm::vec3 position) { return DeskPositionTests::IsOnDesk(position); }

Dart* GameController::IsOnDart(glm::vec3 position, float bufferCheckSizeZ) {
  return DeskPositionTests::IsOnDart(position, bufferCheckSizeZ);
}

// Like IsOnDart, may return null, which callers must check before using the result.
MarkAdder* GameController::IsOnMarkAdder(glm::vec3 position) { return DeskPositionTests::IsOnMarkAdder(position); }

bool GameController::IsOnTrap(glm::vec3 position) { return DeskPositionTests::IsOnTrap(position); }

float GameController::CalPlayerAngle(glm::vec3 position) { return DeskPositionTests::CalPlayerAngle(position); }
