#pragma once
// The store review prompt, asked for after the 3rd and the 20th level (the HUD decides when). Until the
// review service is wrapped the request is a log line.

class GameReviewManager {
 public:
  static constexpr const char* Tag = "GameReviewManager:";

  static GameReviewManager& Instance();

  void Show();

 private:
  GameReviewManager() = default;
};
