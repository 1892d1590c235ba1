#include "services/game_review_manager.h"

#include <string>

#include "core/log.h"

using QuillfenGames::Log;

GameReviewManager& GameReviewManager::Instance() {
  static GameReviewManager instance;
  return instance;
}

void GameReviewManager::Show() {
  Log::i(std::string(Tag) + "Android Show");
  // The store's review flow is not wrapped yet: the request ends here.
  Log::i(std::string(Tag) + "Show no review service, request logged only");
}
