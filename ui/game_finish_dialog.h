#pragma once
// The dialog that closes every won level: the coins the level earned with a bonus for a rewarded advert (a
// pointer sweeping over a strip of multipliers, or a doubling button), the rank gained or the match series,
// the progress towards the next dart skin with its offer when complete, and the next button that stores
// the level's results, rains the coins into the HUD's coin label and moves on. It is the only writer of a
// won level's coins, rank, series step and skin progress.
#include <optional>
#include <string>

#include "core/message_system_behaviour.h"
#include "core/progress.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class RankManager;

class GameFinishDialog : public MessageSystemBehaviour {
 public:
  // As every component's: a level end still open when the dialog goes commits in its batch's destructor,
  // which may throw; a component's destruction must not.
  ~GameFinishDialog() noexcept override = default;

  // Seconds: each leg of a coin's flight, and from the burst to the flight into the coin label.
  static constexpr float CurrencyFlyTime = 0.3f;
  static constexpr float CurrencyFlyDelay = 0.6f;

  // ---- Scene-set ----
  engine::ui::Text* CoinTextInRewardCoins = nullptr;
  // The coin next to it: the template and start of the coin rain; the HUD coin label's icon, its end.
  engine::GameObject* CoinIconInRewardCoins = nullptr;
  engine::GameObject* CoinIconInCoinsLabel = nullptr;
  RankManager* RankRef = nullptr;
  engine::GameObject* MatchBoard = nullptr;
  engine::GameObject* Champion = nullptr;
  engine::GameObject* MultipleCoins = nullptr;
  engine::GameObject* MultipleCoinsButton = nullptr;
  engine::ui::Text* NumberInMultipleCoinsButton = nullptr;
  engine::ui::RectTransform* PointInMultipleCoinsButton = nullptr;
  engine::GameObject* DoubleCoinsButton = nullptr;
  engine::ui::Text* NumberInDoubleCoinsButton = nullptr;
  engine::GameObject* ValidBgInMultipleCoinsButton = nullptr;
  engine::GameObject* InvalidBgInMultipleCoinsButton = nullptr;
  engine::GameObject* ValidBgInDoubleCoinsButton = nullptr;
  engine::GameObject* InvalidBgInDoubleCoinsButton = nullptr;
  engine::GameObject* ValidBgInEnableSkinButton = nullptr;
  engine::GameObject* InvalidBgInEnableSkinButton = nullptr;
  // Hidden at first; shown 2 s of game time after the dialog starts.
  engine::GameObject* NextButton = nullptr;
  engine::GameObject* SkinPart = nullptr;
  engine::ui::Image* SkinIcon = nullptr;
  engine::ui::Image* BarInUnlockingSkinProgress = nullptr;
  engine::ui::Text* TextInUnlockingSkinProgress = nullptr;
  engine::GameObject* EnableSkinByAdButton = nullptr;
  engine::GameObject* EnableSkinByCoinsButton = nullptr;
  engine::ui::Text* TextInEnableSkinByCoinsButton = nullptr;
  // The try button inside SkinPart, offered with the skin when this win completes it; hidden at first.
  engine::GameObject* TryItButton = nullptr;

  // Runs when the dialog is first shown.
  void Start() override;
  void Update() override;

  // ---- Bound to buttons ----
  // Both bonus buttons: a rewarded advert "End_Level_Winnings" pays the bonus, then on to the next level.
  void OnClickCoinsButton();
  void OnClickEnableSkinByAdButton();
  void OnClickEnableSkinByCoinsButton();
  // The next button, and the end of every other path: stores the results once and moves on.
  void NextLevel();
  // Wears the new skin from the next level on without owning it, then moves on.
  void TryIt();

  // ---- Steps ----
  void InitCoinContent();
  void InitMatchContent();
  void InitRankContent();
  void InitSkinContent();
  void InitButtons();
  void SetCoinsButtonVisiable(bool visiable);
  void StartCoinsRain();
  engine::Routine MultipleCoinsPointAni();
  engine::Routine ProgressBarAni(int targetValue);

  // ---- State ----
  std::string UnlockingSkinId;
  bool UnlockedNewSkin = false;
  bool EnablePointAni = false;
  // 0 (left end) to 1 (right end).
  float PointAniProgress = 0.5f;
  // The bonus a completed advert adds on top of the base reward.
  int RewardCoins = 0;
  bool GotRewardCoins = false;
  bool EnableSkinByCoins = false;

 private:
  // The base reward: the coins the level earned (CurrentLevelData).
  int BaseReward() const;
  // Opens the level end's batch (once): what the dialog stores from the first payment on, and what
  // "Game.NextLevel" stores after it (the next level, 1.7 s later with the coin rain), commits as one, so a
  // kill in between leaves the level unpaid and due, never paid and due.
  void BeginLevelEnd();
  // NextLevel has run: every later tap of this dialog is ignored.
  bool leaving_ = false;
  std::optional<Progress::LevelEnd> levelEnd_;
};
