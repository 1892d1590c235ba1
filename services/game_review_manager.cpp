/*
 * Starts a store review by giving InAppReviewForPlay a new client, then calling its Show, whose
 * routines wait for the answers.
 */
#include "services/game_review_manager.h"

#include <string>

#include "core/log.h"
#include "services/in_app_review_for_play.h"

using QuillfenGames::Log;

GameReviewManager& GameReviewManager::Instance() {
  static GameReviewManager instance;
  return instance;
}

void GameReviewManager::Show() {
  Log::i(std::string(Tag) + "Android Show");
  InAppReviewForPlay& review = InAppReviewForPlay::Instance();
  review.Init();
  review.Show();
}
