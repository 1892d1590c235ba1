// Throw resolution and scoring: turn start, the dart registry, counting finished throws, passing turns,
// the marks of the standing darts with their labels and the crown.
#include <algorithm>
#include <map>
#include <string>

#include "actors/aim.h"
#include "actors/arrow.h"
#include "actors/closeness_ring.h"
#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "actors/mark_label.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "engine/animation/animator.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "game/game_controller.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;

namespace {
// Distances from the desk centre, units: ring scoring's inner and middle rings.
constexpr float kInnerRing = 1.0f;
constexpr float kMiddleRing = 3.0f;
// Start of the closest-dart search, beyond any desk.
constexpr float kFarAway = 999.0f;
}  // namespace

// Every player's turn message arrives here, but only the one carrying PlayerRef opens input; for
// another player the camera just moves to the watching position. The desk pause set by
// OnPlayerThrow is lifted in both cases.
void GameController::TurnPlayer(const EventMessage* msg) {
  Player* player = msg ? msg->GetParam<Player*>() : nullptr;
  if (player && player == PlayerRef) {
    StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [this] {
      AcceptInput = true;
      if (Progress::Level() == 1) EventManager::Instance().Notify(Events::SetGuideStatus, EventMessage(true));
      if (UseEyeView) {
        TweenCameraTo(CameraPositionEyeView, 1.0f);
        StartRoutine(CoroutineHelper::CoroutineDelay(0.2f, [this] {
          if (PlayerRef && PlayerRef->PlayerModelRef && PlayerRef->PlayerModelRef->AnimatorRef)
            PlayerRef->PlayerModelRef->AnimatorRef->SetTrigger("Carrying");
          SetEyeViewStatus(true);
        }));
      } else {
        TweenCameraTo(CameraPositionOnAim, 1.0f);
      }
    }));
    if (AimRef) {
      // The local reset comes first, because the world position read next becomes the player's
      // target and must be that of the recentred aim.
      AimRef->transform().SetLocalPosition(glm::vec3(0.0f));
      PlayerRef->SetTargetPosition(AimRef->transform().Position());
    }
    if (ArrowMode && AutoRotateArrow) {
      if (ArrowRef) ArrowRef->gameObject().SetActive(true);
      StopMoveArrow = false;
    }
  } else {
    TweenCameraTo(CameraPositionForWatch, 1.0f);
  }
  SetRotateDeskPauseStatus(false);
}

void GameController::OnPlayerThrow(const EventMessage* msg) {
  Player* player = msg ? msg->GetParam<Player*>() : nullptr;
  // Kept until OnPlayerThrowFinish, which places this dart on the desk if it stands there.
  ThrowingDart = player ? player->CurrentDart : nullptr;
  SetRotateDeskPauseStatus(true);
}

void GameController::OnThrowDartFinish() {
  ++ThrowCount;
  // The count already includes this throw: with 5 darts per level and 1 surplus, throws 1 to 5
  // prepare another dart and the sixth reports that none are left.
  if (ThrowCount < DartsPerLevel() + SurplusDartCount)
    PrepareDart();
  else
    EventManager::Instance().Notify(Events::NoMoreDarts, EventMessage(PlayerRef));
  // Sent after NoMoreDarts, whose handler can set LevelFinish; the finish handlers test that flag
  // before they schedule another turn.
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(PlayerRef));
  if (!ArrowMode && AimRef) AimRef->gameObject().SetActive(false);
}

void GameController::NoMoreDarts(const EventMessage*) {
  switch (CurrentType()) {
    case LevelType::Reward:
      LevelFinish = true;
      CurrentGameStatus = GameStatus::Win;
      EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(CurrentGameStatus));
      break;
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      LevelFinish = true;
      // Surplus darts do not raise the target: with 5 darts per level, a counter of 4 is a Fail.
      CurrentGameStatus = ChallengeDartsCounter == DartsPerLevel() ? GameStatus::Win : GameStatus::Fail;
      EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(CurrentGameStatus));
      break;
    case LevelType::Default:
    case LevelType::Match:
      ++FinishLevelPlayerCount;
      // With two players the first message only raises the count; the second ends the level.
      if (FinishLevelPlayerCount == static_cast<int>(Players.size())) OnLevelFinish();
      break;
  }
}

void GameController::OnPlayerThrowFinish(const EventMessage*) {
  switch (CurrentType()) {
    case LevelType::Reward:
      OnPlayerThrowFinishInRewardLevel();
      break;
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      OnPlayerThrowFinishInChallengeLevel();
      break;
    case LevelType::Default:
    case LevelType::Match:
      OnPlayerThrowFinishInDefaultLevel();
      break;
  }
  if (ThrowingDart && ThrowingDart->StandOnDesk) PlaceItOnDesk(ThrowingDart->gameObject());
}

void GameController::OnPlayerThrowFinishInRewardLevel() {
  if (LevelFinish) return;
  StartRoutine(CoroutineHelper::CoroutineDelay(1.0f, [this] { PublishTurn(PlayerRef); }));
}

void GameController::OnPlayerThrowFinishInChallengeLevel() {
  if (LevelFinish) return;
  StartRoutine(CoroutineHelper::CoroutineDelay(1.0f, [this] { PublishTurn(PlayerRef); }));
}

void GameController::OnPlayerThrowFinishInDefaultLevel() {
  // NextTurnPlayer is asked when the delay runs out, not now. Scoring below happens even when the
  // level is finished and no turn follows.
  if (!LevelFinish)
    StartRoutine(CoroutineHelper::CoroutineDelay(1.5f, [this] { PublishTurn(NextTurnPlayer()); }));
  CalDartMark();

  // Level 1 teaches scoring with the first two standing darts; the next turn waits for the panel.
  const int standing = static_cast<int>(GetStandDarts().size());
  // The count stops a repeat: after the first panel it is 1, so a second throw that falls leaves
  // standing at 1 and shows nothing.
  if (Progress::Level() == 1 && standing >= 1 && standing <= 2 && ShowTutorialsCount < standing) {
    StartRoutine(CoroutineHelper::CoroutineDelay(0.8f, [this, standing] {
      ++ShowTutorialsCount;
      EventManager::Instance().Notify(Events::ShowTutorial, EventMessage(standing - 1));
      // The panel's 0.8 s delay ends before the 1.5 s turn delay started above, so time stops
      // while that turn is still pending.
      engine().time().timeScale = 0.0f;
    }));
  }
}

void GameController::RegisterDart(const EventMessage* msg) {
  if (msg) Darts.Add(msg->GetParam<Dart*>());
}

void GameController::UnregisterDart(const EventMessage* msg) {
  if (msg) Darts.Remove(msg->GetParam<Dart*>());
}

std::vector<Dart*> GameController::GetStandDarts() const {
  std::vector<Dart*> standing;
  for (Dart* dart : Darts)
    if (dart->Used && !dart->FallDart) standing.push_back(dart);
  return standing;
}

// Rebuilds all marks from the registry, so it can run after each throw and again at level end
// without adding anything twice. The order of passes matters: base marks, then the closest bonus,
// then doubling, which reads the finished mark of the dart below; labels and totals come last.
void GameController::CalDartMark() {
  Marks.Clear();
  usedDarts_.clear();
  for (Dart* dart : Darts)
    if (dart->Used) usedDarts_.push_back(dart);

  // Base marks; closest-dart scoring also finds the dart nearest the centre among those on the desk itself.
  Dart* closest = nullptr;
  float closestDistance = kFarAway;
  for (Dart* dart : usedDarts_) {
    // The length of the world position is the distance from the centre only because the desk
    // centre lies at the world origin.
    const float distance = glm::length(dart->transform().Position());
    int mark = 1;
    // A mark adder overrides ring scoring and, further down, the closest bonus as well.
    if (dart->MarkAdderRef) {
      mark = dart->MarkAdderRef->Mark;
    } else if (CicleMarksCalWay) {
      // The limits are strict: 0.5 gives 3, 2.0 gives 2, and exactly 3.0 gives 1.
      mark = distance < kInnerRing ? 3 : distance < kMiddleRing ? 2 : 1;
    }
    // Darts stuck on another dart cannot be closest. At equal distances the one registered first
    // stays.
    if (!CicleMarksCalWay && !dart->DartConnectTo && distance < closestDistance) {
      closestDistance = distance;
      closest = dart;
    }
    Marks[dart] = mark;
  }
  // A lone dart gets no bonus. Without mark adders, darts at 0.8 and 2.5 score 3 and 1.
  const bool closestBonus = !CicleMarksCalWay && usedDarts_.size() >= 2 && closest;
  if (closestBonus) Marks[closest] = closest->MarkAdderRef ? closest->MarkAdderRef->Mark : 3;
  if (ClosenessRingRef) ClosenessRingRef->Show(closestBonus ? closest : nullptr);

  // A dart on a dart doubles the mark of the one below, in registry order and in place.
  for (Dart* dart : usedDarts_) {
    if (!dart->DartConnectTo) continue;
    // Base marks 3, 1, 1 stacked in registry order become 3, 6, 12, since the third dart reads the
    // second one's doubled mark. If the dart below has no entry, the base mark stays.
    if (const int* below = Marks.Find(dart->DartConnectTo)) Marks[dart] = 2 * *below;
  }

  for (Dart* dart : usedDarts_) {
    MarkLabel* label = nullptr;
    // Each dart keeps one label across calls; a new one is instantiated only on its first scoring.
    if (MarkLabel** known = MarkLabels.Find(dart)) {
      label = *known;
    } else if (MarkLabelTemplate) {
      label = engine().Instantiate(MarkLabelTemplate).GetComponent<MarkLabel>();
      MarkLabels[dart] = label;
    }
    if (!label) continue;
    // Find cannot return null here, because the first pass gave every used dart an entry.
    if (label->TextRef) label->TextRef->text = std::to_string(*Marks.Find(dart));
    label->FollowObj = dart->DartConnectTo || dart->DartConnectBy ? dart->CenterRef : dart->MarkLabelPosition;
    // OnLevelFinish sets this flag before its last scoring, which makes the labels visible at the
    // end.
    label->gameObject().SetActive(ShowMaskAfterThrow);
  }

  // A vector keeps the types in order of first appearance; the map built from it for the message
  // is ordered by type number.
  totals_.clear();
  for (const auto& [dart, mark] : Marks) {
    const int type = dart->DartType;
    auto it = std::find_if(totals_.begin(), totals_.end(), [type](const auto& t) { return t.first == type; });
    if (it == totals_.end())
      totals_.emplace_back(type, mark);
    else
      it->second += mark;
  }
  std::map<int, int> totals;
  for (const auto& [type, total] : totals_) {
    totals[type] = total;
    // The total of type 0 is what the win handlers later turn into currency and rank.
    if (type == 0) CurrentLevelData::Instance().CurrentMark = total;
  }
  EventManager::Instance().Notify(Events::UpdateMarks, EventMessage(std::move(totals)));

  // The crown step reads Marks when the delay ends, so a rescoring in between is taken into
  // account.
  if (ShowCrown) StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [this] { ShowCrownStep(); }));
}

void GameController::ShowCrownStep() {
  Dart* best = nullptr;
  int bestMark = 0;
  for (const auto& [dart, mark] : Marks) {
    if (dart->CrownRef) dart->CrownRef->SetActive(false);
    // Strictly greater, so on a tie the crown stays with the earlier dart in Marks; the test for
    // no best yet admits the first dart whatever its mark.
    if (!best || mark > bestMark) {
      best = dart;
      bestMark = mark;
    }
  }
  if (best && best->CrownRef) best->CrownRef->SetActive(true);
}
