#pragma once
// The HUD of the game scene: level title and start screen, dart counters, both sides' marks, the turn label,
// the aiming guide and tutorial panels, coin labels, and the end-of-level dialog chosen by the outcome.
// Everything it shows it learns from bus events, stored keys and CurrentLevelData; its own actions reach the
// game as events. The booster and upgrade buttons and the offline profit popup are its second half
// (game_ui_controller_buffers.cpp). The references are set by the scene (hud_layout.h builds them).
#include <optional>
#include <string>
#include <vector>

#include "actors/mark_adder_set.h"
#include "core/booster_table.h"
#include "core/game_status.h"
#include "core/message_system_behaviour.h"
#include "core/slot_set.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class Dart;
class Player;

class GameUIController : public MessageSystemBehaviour {
 public:
  // --- Layout (scene-set) ---
  engine::ui::Canvas* CanvasRef = nullptr;
  // Covers the whole canvas with local y = 0 on its bottom edge; converts the safe area into canvas units.
  engine::ui::RectTransform* AdaptScreenHelper = nullptr;
  // Anchored to the top edge: moved down by the unsafe strip at the top.
  std::vector<engine::ui::RectTransform*> TopLayoutElements;
  // Anchored to the bottom edge: moved up by the unsafe strip at the bottom.
  std::vector<engine::ui::RectTransform*> BottomLayoutElements;

  // --- Start screen and level labels (scene-set) ---
  engine::ui::Text* LevelTitle = nullptr;
  engine::GameObject* TapToStartLayerRef = nullptr;
  engine::GameObject* EnvironmentsProgress = nullptr;
  engine::GameObject* SkinsButton = nullptr;
  engine::GameObject* SettingsButton = nullptr;
  engine::GameObject* MatchButton = nullptr;
  engine::ui::Text* TextInMatchButton = nullptr;
  engine::ui::Text* TextInChampionCountLabel = nullptr;
  engine::GameObject* MatchLabel = nullptr;
  // The panel of the two upgrade buttons.
  engine::GameObject* LevelUps = nullptr;
  // In-level restart, ordinary levels only.
  engine::GameObject* ReplayButton = nullptr;
  // In-level exit, challenge levels only.
  engine::GameObject* ExitChallengeButton = nullptr;
  // The publisher's cross-promotion widget.
  engine::GameObject* HalvaneCrossPromoRef = nullptr;
  engine::GameObject* RewardCoinLabel = nullptr;
  engine::ui::Text* NumberInRewardCoinLabel = nullptr;

  // --- Dialogs, hidden until shown (scene-set) ---
  engine::GameObject* DialogsContainer = nullptr;
  engine::GameObject* FailDialog = nullptr;
  engine::GameObject* FinishDialog = nullptr;
  engine::GameObject* MatchFailDialog = nullptr;
  engine::GameObject* ChallengeFailDialog = nullptr;
  engine::GameObject* ChallengesListDialog = nullptr;
  // A message for the player from the start-up (a damaged save kept aside), shown once with its text.
  engine::GameObject* NoticeDialog = nullptr;
  engine::ui::Text* TextInNoticeDialog = nullptr;

  // --- Marks, turn, guide and tutorials (scene-set, except Guide) ---
  // Blue is dart type 0 (the player), green dart type 1 (the opponent).
  engine::GameObject* BlueMarks = nullptr;
  engine::GameObject* GreenMarks = nullptr;
  engine::ui::Text* BlueMarkTextInStatusBar = nullptr;
  engine::ui::Text* GreenMarkTextInStatusBar = nullptr;
  engine::GameObject* FinalMasks = nullptr;
  engine::ui::Text* BlueMarkTextInFinalMasks = nullptr;
  engine::ui::Text* GreenMarkTextInFinalMasks = nullptr;
  // The human thrower; events carrying a Player are compared with it.
  Player* PlayerRef = nullptr;
  engine::GameObject* TurnLabel = nullptr;
  engine::GameObject* GuideForArrowControl = nullptr;
  engine::GameObject* GuideForThrowPathControl = nullptr;
  // The guide of the control way in use; chosen at first start.
  engine::GameObject* Guide = nullptr;
  // Indexed by the panel number "Game.ShowTutorial" carries.
  std::vector<engine::GameObject*> Tutorials;

  // --- What happened, said in our texts (scene-set) ---
  // Texts that tell the level's end: each takes the words for how the level went (an empty one leaves the
  // text as the scene wrote it). A tie is a tie, a lost level close or not.
  struct ResultText {
    engine::ui::Text* text = nullptr;
    std::string win, lose, loseClose, tieWin, tieLose;
  };
  std::vector<ResultText> ResultTexts;
  // A lost level by at most this many marks is a close one.
  int CloseMargin = 2;
  // A pill that pops up when a dart misses the desk: the player's or the rival's words.
  engine::GameObject* MissLabel = nullptr;
  engine::ui::Text* TextInMissLabel = nullptr;
  std::string MissText, RivalMissText;
  float MissLabelSeconds = 1.2f;

  // --- Dart counters (scene-set): one slot per dart, its icon as first child, plus a spare slot ---
  std::vector<engine::GameObject*> DartsCounterA;
  std::vector<engine::GameObject*> DartsCounterB;

  // --- Coins (scene-set) ---
  std::vector<engine::ui::Text*> CurrencyCountTexts;
  // Its animator has a "Shake" trigger.
  engine::GameObject* CurrencyLabel = nullptr;

  // --- Boosters, upgrades and the offline-profit popup (scene-set; the booster half) ---
  // The three booster buttons, hidden until SetBufferButtonsStatus shows them.
  engine::GameObject* BufferButtonForAddDart = nullptr;
  engine::GameObject* BufferButtonForSuperDart = nullptr;
  engine::GameObject* BufferButtonForTakeAway = nullptr;
  // "FREE" or the price.
  engine::ui::Text* PriceTextForAddDart = nullptr;
  engine::ui::Text* PriceTextForSuperDart = nullptr;
  engine::ui::Text* PriceTextForTakeAway = nullptr;
  // Coin mark, advert mark and greyed-out layer of each booster button.
  engine::GameObject* CoinLabelInAddDart = nullptr;
  engine::GameObject* AdLabelInAddDart = nullptr;
  engine::GameObject* InvalidLayerInAddDart = nullptr;
  engine::GameObject* CoinLabelInSuperDart = nullptr;
  engine::GameObject* AdLabelInSuperDart = nullptr;
  engine::GameObject* InvalidLayerInSuperDart = nullptr;
  engine::GameObject* CoinLabelInTakeAway = nullptr;
  engine::GameObject* AdLabelInTakeAway = nullptr;
  engine::GameObject* InvalidLayerInTakeAway = nullptr;
  // Shown while the super dart or the take-away waits for the player's tap.
  engine::GameObject* HintForSuperDart = nullptr;
  engine::GameObject* HintForTakeAway = nullptr;
  // "Lv. " and the upgrade's stored level; its price.
  engine::ui::Text* LvTextInLevelUpOfflineProfit = nullptr;
  engine::ui::Text* LvTextInLevelUpShockWave = nullptr;
  engine::ui::Text* PriceTextInLevelUpOfflineProfit = nullptr;
  engine::ui::Text* PriceTextInLevelUpShockWave = nullptr;
  engine::GameObject* CoinLabelInLevelUpOfflineProfit = nullptr;
  engine::GameObject* AdLabelInLevelUpOfflineProfit = nullptr;
  engine::GameObject* InvalidLayerInLevelUpOfflineProfit = nullptr;
  engine::GameObject* CoinLabelInLevelUpShockWave = nullptr;
  engine::GameObject* AdLabelInLevelUpShockWave = nullptr;
  engine::GameObject* InvalidLayerInLevelUpShockWave = nullptr;
  engine::GameObject* OfflineProfitPopup = nullptr;
  engine::ui::Text* NumberInOfflineProfitPopup = nullptr;

  // --- Run-time state ---
  // Darts added to the player's level by the add-dart booster.
  int SurplusDartCount = 0;
  // The mark adders of this level; none until "Game.OnInitMarkAddersFinish".
  std::optional<MarkAdderSet> MarkAdders;
  // Every dart that has started and not left play.
  SlotSet<Dart> Darts;
  // Coins offered by the offline profit popup.
  int OfflineProfitReward = 0;
  // Counter shown in challenge levels.
  int ChallengeDartsCounter = 0;

  void OnCreate() override;
  void Start() override;
  void Update() override;

  // --- Bus handlers, registered in this order ---
  void ChangeGameStatus(const EventMessage* msg);
  void ShowFinalMasks(const EventMessage* msg);
  void UpdateMarks(const EventMessage* msg);
  void SetGuideStatus(const EventMessage* msg);
  void TurnPlayer(const EventMessage* msg);
  void ShowTutorial(const EventMessage* msg);
  void OnPlayerThrow(const EventMessage* msg);
  void OnPlayerThrowFinish(const EventMessage* msg);
  void UpdateCurrencyCount(const EventMessage* msg = nullptr);
  void SetCurrencyCount(const EventMessage* msg);
  void RegisterDart(const EventMessage* msg);
  void UnregisterDart(const EventMessage* msg);
  void OnInitMarkAddersFinish(const EventMessage* msg);
  void OnTakeAwayFinish(const EventMessage* msg);
  void OnBeginAim(const EventMessage* msg);
  void ShowOfflineProfitPopup(const EventMessage* msg);
  void OnInitLevelFinish(const EventMessage* msg);
  void OnGetRewardCoin(const EventMessage* msg);
  void AddChallengeDartsCounter(const EventMessage* msg);
  void ShowChallengesListDialog(const EventMessage* msg);

  // --- Bound to buttons ---
  void TapToStart();
  void Replay();
  void Next();
  // The tutorial panel's button (the panel hides itself); resumes game time.
  void FinishTutorial();
  void OnClickExitChallengeButton();
  // Developer: wins the level at once with a random mark of 5 to 11.
  void OnClickCheatButton();

  // --- Other operations ---
  void ConfigGuideForControl();
  void AdaptScreen();
  void InitTapToStartUI();
  void InitDartCounter();
  void SetMarksVisiable(bool visiable);
  void SetCrossPromoVisiable(bool visiable);
  void UpdateNumberInRewardCoinLabel();
  // Waits `time` seconds of game time, then shows `dialog` (after an interstitial when one is due).
  engine::Routine ShowDialogDelay(engine::GameObject* dialog, float time);
  // The review prompt after winning level 3 or 20.
  void ProcessInAppReview();
  void ShakeCurrencyLabel();

  // --- The booster half: bound to buttons ---
  void OnClickAddDart();
  void OnClickSuperDart();
  void OnClickTakeAway();
  void OnClickLevelUpOfflineProfit();
  void OnClickLevelUpShockWave();
  void OnClickGotOfflineProfit();

  // --- The booster half, called from the handlers above ---
  void SetBufferButtonsStatus(bool visiable);
  // A dart standing alone in play, or a free mark adder.
  bool CanUseSuperDart() const;
  // An opponent's dart in play with nothing stacked on it.
  bool CanUseTakeAway() const;
  void UpdateBuffersPrice();
  void UpdateLevelUps();
  // Every frame.
  void UpdateLevelUpsAdStatus();
  void UpdateBufferButtonsAdStatus();
  // Applying a booster once paid.
  void AddDart();
  void SuperDart();
  void TakeAway();
  // The added dart's icon swells to four times its size and back, in game time.
  engine::Routine HighlightDartAni(engine::GameObject* icon);

  // The marks last shown for each side (0 the player's).
  int ShownMarks(int dartType) const { return shownMarks_[dartType == 0 ? 0 : 1]; }

 private:
  // Writes ResultTexts for the level's end with `status`.
  void TellResult(GameStatus status);
  // A dart that fell at its release: the miss label pops up.
  void ShowMiss(const Dart& dart);
  engine::Routine HideMissLabel(float seconds);
  int shownMarks_[2] = {0, 0};
  engine::RoutineId hideMiss_ = 0;

  void ShowDialog(engine::GameObject* dialog);
  // A booster or upgrade button's marks: advert mode (greyed out without a loaded advert) or coin mode.
  static void ShowPayMode(bool advertMode, engine::GameObject* coin, engine::GameObject* ad,
                          engine::GameObject* invalid);
  // The booster's click: free the first time, else coins, else a rewarded advert; then `apply`.
  void BuyBooster(BoosterKind kind, void (GameUIController::*apply)());
  // An upgrade's click: coins, else a rewarded advert; stores the next level.
  void BuyUpgrade(const char* levelKey);
  static void SetActive(engine::GameObject* object, bool active);
  static void SetText(engine::ui::Text* label, int value);
};
