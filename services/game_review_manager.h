#pragma once
// The store review prompt, asked for after the 3rd and the 20th level (the HUD decides when); the store's
// service decides whether its prompt shows.

class GameReviewManager {
 public:
  static constexpr const char* Tag = "GameReviewManager:";

  static GameReviewManager& Instance();

  void Show();

 private:
  GameReviewManager() = default;
};
