/*
 * Turns bus events, stored progress and CurrentLevelData into what the in-game HUD shows. OnCreate
 * subscribes the handlers and clears the run-time state; Start fills the labels known from stored
 * data and shifts the layout out of the unsafe screen strips. OnInitLevelFinish then prepares the
 * start screen for the level type, and TapToStart swaps it for the playing HUD and tells the game
 * to begin. During play, handlers that carry a Player compare it with PlayerRef to tell the
 * human's turn or throw from the opponent's. Most widgets are reached through SetActive and
 * SetText, which skip null references, so a scene may leave those unset.
 */
#include "ui/game_ui_controller.h"

#include <map>
#include <string>

#include "actors/dart.h"
#include "actors/player.h"
#include "actors/scenery.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/level_rules.h"
#include "core/level_type.h"
#include "core/log.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/startup_notice.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"

namespace {

using Events = MessageSystemEvents::Game;
using Key = GameDataManager::DataKey;

// Read afresh on each call, so a handler acts on the level type as it stands when its event
// arrives.
LevelType CurrentType() { return CurrentLevelData::Instance().CurrentLevelType; }


}  // namespace

void GameUIController::OnCreate() {
  RegisterEvent<&GameUIController::ChangeGameStatus>(Events::ChangeGameStatus);
  RegisterEvent<&GameUIController::ShowFinalMasks>(Events::ShowFinalMarks);
  RegisterEvent<&GameUIController::UpdateMarks>(Events::UpdateMarks);
  RegisterEvent<&GameUIController::SetGuideStatus>(Events::SetGuideStatus);
  RegisterEvent<&GameUIController::TurnPlayer>(Events::TurnPlayer);
  RegisterEvent<&GameUIController::ShowTutorial>(Events::ShowTutorial);
  RegisterEvent<&GameUIController::OnPlayerThrow>(Events::OnPlayerThrow);
  RegisterEvent<&GameUIController::OnPlayerThrowFinish>(Events::OnPlayerThrowFinish);
  RegisterEvent<&GameUIController::UpdateCurrencyCount>(Events::UpdateCurrencyCount);
  RegisterEvent<&GameUIController::SetCurrencyCount>(Events::SetCurrencyCount);
  RegisterEvent<&GameUIController::RegisterDart>(Events::RegisterDart);
  RegisterEvent<&GameUIController::UnregisterDart>(Events::UnregisterDart);
  RegisterEvent<&GameUIController::OnInitMarkAddersFinish>(Events::OnInitMarkAddersFinish);
  RegisterEvent<&GameUIController::OnTakeAwayFinish>(Events::OnTakeAwayFinish);
  RegisterEvent<&GameUIController::OnBeginAim>(Events::OnBeginAim);
  RegisterEvent<&GameUIController::ShowOfflineProfitPopup>(Events::ShowOfflineProfitPopup);
  RegisterEvent<&GameUIController::OnInitLevelFinish>(Events::OnInitLevelFinish);
  RegisterEvent<&GameUIController::OnGetRewardCoin>(Events::OnGetRewardCoin);
  // This event and the next share one handler that adds one per call, so sending both for a single
  // hit would count it twice.
  RegisterEvent<&GameUIController::AddChallengeDartsCounter>(Events::OnBalloonBomb);
  RegisterEvent<&GameUIController::AddChallengeDartsCounter>(Events::AddChallengeDartsCounter);
  RegisterEvent<&GameUIController::ShowChallengesListDialog>(Events::ShowChallengesListDialog);

  Darts.Clear();
  SurplusDartCount = 0;
  OfflineProfitReward = 0;
  ChallengeDartsCounter = 0;
  // Empty means that the adders have not been announced yet, which differs from an announced set
  // that holds none.
  MarkAdders.reset();
}

void GameUIController::Start() {
  ConfigGuideForControl();
  if (LevelTitle) LevelTitle->text = IsChallenge(CurrentType()) ? "CHALLENGE" : "LEVEL " + std::to_string(Progress::Level());
  auto& data = GameDataManager::Instance();
  const int matchLevel = LevelRules::ComingMatchLevel(Progress::Level(), GameConfig::EnableMatch, CurrentType(),
                                                     data.GetIntValue(Key::NextMatchDay));
  if (TextInMatchButton) TextInMatchButton->text = "LEVEL " + std::to_string(matchLevel);
  if (TextInChampionCountLabel)
    TextInChampionCountLabel->text = ": " + std::to_string(data.GetIntValue(Key::ChampionCount));
  AdaptScreen();
  // Without a notice the dialog stays as the scene left it.
  if (std::optional<std::string> notice = StartupNotice::Take()) {
    if (TextInNoticeDialog) TextInNoticeDialog->text = *notice;
    SetActive(NoticeDialog, true);
  }
}

// Advert availability is polled, because none of the events registered in OnCreate reports a
// change in it.
void GameUIController::Update() {
  UpdateLevelUpsAdStatus();
  UpdateBufferButtonsAdStatus();
}

// Zero selects the arrow guide and every other value the throw-path guide. This only picks the
// object; SetGuideStatus shows or hides it later, so a control way changed after Start needs
// another call here.
void GameUIController::ConfigGuideForControl() {
  Guide = GameConfig::ControlWay != 0 ? GuideForThrowPathControl : GuideForArrowControl;
}

// The shifts are added to the current positions, so this must run once per layout: a second call
// would move everything by the same strips again.
void GameUIController::AdaptScreen() {
  if (!CanvasRef || !AdaptScreenHelper) return;
  const auto* canvasRect = CanvasRef->gameObject().GetComponent<engine::ui::RectTransform>();
  if (!canvasRect) return;
  // Canvas height in canvas units: 2400 pixels at a scale of 2 give 1200.
  const float h = canvasRect->PixelRect().Size().y / canvasRect->PixelScale().y;

  // Safe-area corners as points local to the helper, measured from its pivot in canvas units.
  const engine::ScreenRect helper = AdaptScreenHelper->PixelRect();
  // The pivot is a fraction of the helper's rectangle, so this is the pixel from which local
  // coordinates count. With the pivot on the bottom edge at pixel 0, scale 2 and a safe area from
  // y 60 to 2300, bottom is 30 and top is 1150. A centred pivot would make top 550, which no
  // longer compares with h.
  const glm::vec2 pivotPixel = helper.min + helper.Size() * AdaptScreenHelper->pivot;
  const glm::vec2 scale = AdaptScreenHelper->PixelScale();
  const engine::ScreenRect& safe = engine().screen().safeArea;
  const float bottom = (safe.min.y - pivotPixel.y) / scale.y;
  const float top = (safe.max.y - pivotPixel.y) / scale.y;

  // With h 1200 and top 1150, these elements go down by 50 units; those at the bottom go up by 30
  // in the same example.
  for (auto* rect : TopLayoutElements)
    if (rect) rect->anchoredPosition.y -= h - top;
  for (auto* rect : BottomLayoutElements)
    if (rect) rect->anchoredPosition.y += bottom;
}

void GameUIController::OnInitLevelFinish(const EventMessage*) {
  // Called without a message, it puts the stored balance back in place of any number
  // SetCurrencyCount had displayed.
  UpdateCurrencyCount();
  InitTapToStartUI();
  InitDartCounter();
  UpdateNumberInRewardCoinLabel();
  // The upgrade panel shows on every start screen from level 2 on: its labels follow the stored levels in
  // every level type, not only where the booster prices are refreshed.
  UpdateLevelUps();
  switch (CurrentType()) {
    case LevelType::Default:
      UpdateBuffersPrice();
      break;
    case LevelType::Reward:
      SetActive(RewardCoinLabel, true);
      // Checked by hand because the game object is reached through the text pointer, before
      // SetActive's own null test could help.
      if (BlueMarkTextInStatusBar) BlueMarkTextInStatusBar->gameObject().SetActive(false);
      break;
    case LevelType::Match:
      SetActive(MatchLabel, true);
      SetActive(EnvironmentsProgress, false);
      UpdateBuffersPrice();
      break;
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      // The player's mark label doubles as the challenge counter. UpdateMarks writes the same
      // text, so the later of the two decides what it shows.
      SetText(BlueMarkTextInStatusBar, ChallengeDartsCounter);
      break;
  }
}

// Level 1 gets a bare start screen. Its branch comes last so that it also hides the match button
// switched on just above it when matches are enabled.
void GameUIController::InitTapToStartUI() {
  if (GameConfig::EnableMatch) SetActive(MatchButton, true);
  if (Progress::Level() != 1) {
    SetCrossPromoVisiable(true);
    return;
  }
  SetActive(EnvironmentsProgress, false);
  SetActive(LevelUps, false);
  SetActive(SkinsButton, false);
  SetActive(MatchButton, false);
}

void GameUIController::SetCrossPromoVisiable(bool visiable) {
  if (GameConfig::InitedSDK) SetActive(HalvaneCrossPromoRef, visiable);
}

// Only switches slots on, so those past the count keep the state the scene gave them. With 3 darts
// per level, slots 0 to 2 appear and slot 3 is left for an added dart. Each list has its own
// bounds check, as their lengths may differ.
void GameUIController::InitDartCounter() {
  const int count = Progress::DartsPerLevel();
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(DartsCounterA.size())) SetActive(DartsCounterA[i], true);
    if (i < static_cast<int>(DartsCounterB.size())) SetActive(DartsCounterB[i], true);
  }
}

void GameUIController::UpdateNumberInRewardCoinLabel() {
  SetText(NumberInRewardCoinLabel, CurrentLevelData::Instance().RewardCurrencyCount);
}

void GameUIController::TapToStart() {
  SetActive(EnvironmentsProgress, false);
  SetActive(TapToStartLayerRef, false);
  SetActive(SkinsButton, false);
  SetActive(MatchButton, false);
  SetActive(MatchLabel, false);
  SetActive(SettingsButton, false);
  // Done before the event goes out: a ShowTutorial raised in answer hides the marks, and showing
  // them afterwards would undo that.
  SetMarksVisiable(true);
  SetActive(LevelUps, false);
  EventManager::Instance().Notify(Events::TapToStart);
  const LevelType type = CurrentType();
  if (type == LevelType::Default) SetActive(ReplayButton, true);
  if (IsChallenge(type)) SetActive(ExitChallengeButton, true);
  SetCrossPromoVisiable(false);
}

// Both sides are switched first and the opponent's is then forced off where it has no place, so
// callers such as FinishTutorial can ask for the marks without checking the level type.
void GameUIController::SetMarksVisiable(bool visiable) {
  SetActive(BlueMarks, visiable);
  SetActive(GreenMarks, visiable);
  const LevelType type = CurrentType();
  // These levels have no opponent.
  if (type == LevelType::Reward || IsChallenge(type)) SetActive(GreenMarks, false);
}

// A side missing from the map counts as 0, as does everything when there is no message: {0: 7}
// shows 7 for blue and 0 for green.
void GameUIController::UpdateMarks(const EventMessage* msg) {
  const auto marks = msg ? msg->GetParam<std::map<int, int>>() : std::map<int, int>{};
  const auto markOf = [&marks](int dartType) {
    const auto it = marks.find(dartType);
    return it == marks.end() ? 0 : it->second;
  };
  SetText(BlueMarkTextInStatusBar, markOf(0));
  SetText(BlueMarkTextInFinalMasks, markOf(0));
  SetText(GreenMarkTextInStatusBar, markOf(1));
  SetText(GreenMarkTextInFinalMasks, markOf(1));
  // Kept as numbers for ShownMarks, and updated even when the labels are not set.
  shownMarks_[0] = markOf(0);
  shownMarks_[1] = markOf(1);
}

void GameUIController::ShowFinalMasks(const EventMessage*) { SetActive(FinalMasks, true); }

// The level type and player tests guard the booster buttons as well as the label, so neither
// appears on an opponent's turn or in reward and challenge levels.
void GameUIController::TurnPlayer(const EventMessage* msg) {
  const LevelType type = CurrentType();
  if (type != LevelType::Default && type != LevelType::Match) return;
  if (!msg || !PlayerRef || msg->GetParam<Player*>() != PlayerRef) return;
  if (TurnLabel) {
    auto& tweens = engine().tweens();
    // A tween left from an earlier turn would fight the new one over the scale. The label then
    // restarts from zero, is full size at 0.5 s, begins to shrink at 1 s and is gone at 1.5 s.
    tweens.Cancel(*TurnLabel);
    TurnLabel->SetActive(true);
    TurnLabel->transform().SetLocalScale(glm::vec3(0.0f));
    tweens.Scale(*TurnLabel, glm::vec3(1.0f), 0.5f);
    StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(1.0f, [this] {
      // Stays shown at scale zero.
      engine().tweens().Scale(*TurnLabel, glm::vec3(0.0f), 0.5f);
    }));
  }
  SetBufferButtonsStatus(true);
}

// Takes back the booster buttons that TurnPlayer offered; an opponent's throw changes nothing
// here.
void GameUIController::OnPlayerThrow(const EventMessage* msg) {
  if (!msg || !PlayerRef || msg->GetParam<Player*>() != PlayerRef) return;
  SetBufferButtonsStatus(false);
  if (HintForSuperDart && HintForSuperDart->ActiveSelf()) HintForSuperDart->SetActive(false);
}

void GameUIController::OnPlayerThrowFinish(const EventMessage* msg) {
  const Player* thrower = msg ? msg->GetParam<Player*>() : nullptr;
  // The null test keeps a missing thrower from matching an unset PlayerRef; whatever is not the
  // player falls to the second counter.
  const auto& counter = thrower != nullptr && thrower == PlayerRef ? DartsCounterA : DartsCounterB;
  // The highest slot whose icon is still shown loses it; hidden slots and used-up icons are passed over.
  for (int i = Progress::DartsPerLevel() + SurplusDartCount - 1; i >= 0; --i) {
    // With 3 darts and 1 added, the search starts at slot 3, then goes down to 0. A counter
    // shorter than that skips the missing slots instead of ending the search.
    if (i >= static_cast<int>(counter.size())) continue;
    engine::GameObject* slot = counter[i];
    if (!slot || !slot->ActiveSelf() || slot->transform().ChildCount() == 0) continue;
    engine::GameObject& icon = slot->transform().GetChild(0)->gameObject();
    if (!icon.ActiveSelf()) continue;
    // The icon goes but its slot stays visible, and the return limits one throw to one icon.
    icon.SetActive(false);
    return;
  }
}

void GameUIController::ShowTutorial(const EventMessage* msg) {
  SetMarksVisiable(false);
  const int index = msg ? msg->GetParam<int>() : 0;
  if (index < 0 || index >= static_cast<int>(Tutorials.size()) || !Tutorials[index]) {
    // The game stands still behind a panel that does not exist: say so rather than index past the list.
    QuillfenGames::Log::e("GameUIController:ShowTutorial no panel " + std::to_string(index));
    return;
  }
  Tutorials[index]->SetActive(true);
}

void GameUIController::FinishTutorial() {
  SetMarksVisiable(true);
  // Sets normal speed outright instead of restoring an earlier value. ShowTutorial does not stop
  // the clock itself, so whoever does relies on this to start it again.
  engine().time().timeScale = 1.0f;
}

void GameUIController::SetGuideStatus(const EventMessage* msg) { SetActive(Guide, msg && msg->GetParam<bool>()); }

void GameUIController::UpdateCurrencyCount(const EventMessage*) {
  const int balance = Progress::Coins();
  for (auto* label : CurrencyCountTexts) SetText(label, balance);
}

// Changes only the displayed number, not the stored coins; the next UpdateCurrencyCount replaces
// it with the real balance.
void GameUIController::SetCurrencyCount(const EventMessage* msg) {
  const int shown = msg ? msg->GetParam<int>() : 0;
  for (auto* label : CurrencyCountTexts) SetText(label, shown);
}

void GameUIController::ShakeCurrencyLabel() {
  if (!CurrencyLabel) return;
  if (auto* animator = CurrencyLabel->GetComponent<engine::Animator>()) animator->SetTrigger("Shake");
}

void GameUIController::RegisterDart(const EventMessage* msg) {
  if (msg) Darts.Add(msg->GetParam<Dart*>());
}

void GameUIController::UnregisterDart(const EventMessage* msg) {
  if (!msg) return;
  Dart* dart = msg->GetParam<Dart*>();
  // The dart is still read after its removal from the set, so the sender must keep it alive until
  // this handler returns.
  Darts.Remove(dart);
  // A dart that leaves play at its release missed the desk (one knocked off had stood on it).
  if (dart && dart->FallDart && !dart->StandOnDesk) ShowMiss(*dart);
}

// A missing message still stores an empty set, which marks the adders as announced.
void GameUIController::OnInitMarkAddersFinish(const EventMessage* msg) {
  MarkAdders = msg ? msg->GetParam<MarkAdderSet>() : MarkAdderSet{};
}

void GameUIController::OnGetRewardCoin(const EventMessage* msg) {
  const Coin* coin = msg ? msg->GetParam<Coin*>() : nullptr;
  if (!coin) return;
  // The coins gather in the level's own total, not in the stored balance: 40 and a coin worth 5
  // make 45. The label is refreshed from that total, so the addition has to come first.
  CurrentLevelData::Instance().RewardCurrencyCount += coin->Count;
  UpdateNumberInRewardCoinLabel();
}

void GameUIController::AddChallengeDartsCounter(const EventMessage*) {
  ChallengeDartsCounter += 1;
  SetText(BlueMarkTextInStatusBar, ChallengeDartsCounter);
}

void GameUIController::ShowChallengesListDialog(const EventMessage*) { SetActive(ChallengesListDialog, true); }

void GameUIController::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void GameUIController::SetText(engine::ui::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}
