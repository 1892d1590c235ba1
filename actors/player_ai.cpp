/*
 * Runs the computer opponent for one level, from choosing its look to its last throw. Creation and
 * start register the handlers and choose character, error bounds, label and skin; the
 * level-finished event then readies the thrower and its first dart, or removes the opponent. From
 * there each turn event naming this thrower starts a delayed throw, whose end fills the hand again
 * and reports the turn as finished. The throw count ties these steps together, selecting fixed
 * targets and deciding when the darts run out. Mark adders and darts gathered from events supply
 * the other aim points.
 */
#include "actors/player_ai.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "actors/match_manager.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_name.h"
#include "core/game_skin_manager.h"
#include "core/log.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::Log;

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char can hold for non-ASCII letters.
bool IsNullSkin(const std::string& skin) {
  std::string lower = skin;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "null";
}

// A draw that has failed this often means the bounds were set so that it can never succeed.
constexpr int kMaxOffsetDraws = 1000;

}  // namespace

void PlayerAI::OnCreate() {
  RegisterEvent<&PlayerAI::TurnPlayer>(Events::TurnPlayer);
  RegisterEvent<&PlayerAI::OnInitLevelFinish>(Events::OnInitLevelFinish);
  RegisterEvent<&PlayerAI::OnInitMarkAddersFinish>(Events::OnInitMarkAddersFinish);
  RegisterEvent<&PlayerAI::RegisterDart>(Events::RegisterDart);
  RegisterEvent<&PlayerAI::UnregisterDart>(Events::UnregisterDart);
  if (Progress::Level() == 1) ConfigCheat();
}

void PlayerAI::Start() {
  InitPlayer();
  InitThrowOffset();
  InitNameLabel();
  InitSkin();
}

void PlayerAI::ConfigCheat() {
  TargetPositions = {
      {7.0f, 0.0f, 0.0f}, {-7.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, -7.0f}};
}

void PlayerAI::InitPlayer() {
  if (PlayerRef->PlayerModelRef == nullptr && !PlayerModels.empty()) {
    // Every fifth level is a reward or match level that skips this choice, so ordinary levels meet the
    // characters one after another.
    const int level = Progress::Level();
    const int count = static_cast<int>(PlayerModels.size());
    // With five characters, level 4 gives 3, level 5 gives 5 - 1 - 1 = 3 again, level 6 gives 4
    // and level 7 wraps to 0. Adding count before the second modulo keeps the index valid for a
    // level below 1: level 0 gives -1, which becomes 4.
    const int index = ((level - level / 5 - 1) % count + count) % count;
    PlayerRef->PlayerModelRef = PlayerModels[static_cast<size_t>(index)];
  }
  PlayerRef->DartWaveScope = 0.0f;
}

void PlayerAI::InitThrowOffset() {
  // Difficulty is a percentage of a world unit per level after the first: a value of 10 on level
  // 11 takes 0.1 * 10 = 1 unit off both errors, before their floors apply.
  const float shrink = static_cast<float>(GameConfig::Difficulty) / 100.0f * static_cast<float>(Progress::Level() - 1);
  CurrentThrowOffsetMin = std::max(ThrowOffsetMinRange.y - shrink, ThrowOffsetMinRange.x);
  CurrentThrowOffsetMax = std::max({ThrowOffsetMaxRange.y - shrink, GameConfig::ThrowOffsetMaxRangeX, 0.0f});
  // With the floor of the largest error at 0 the largest error can shrink below the smallest one, and the
  // draw would never end: the opponent then aims as well as the largest error allows.
  CurrentThrowOffsetMin = std::min(CurrentThrowOffsetMin, CurrentThrowOffsetMax);
}

void PlayerAI::InitNameLabel() {
  engine::Random& random = engine().random();
  if (!Flags.empty()) {
    const std::string& flag = Flags[static_cast<size_t>(random.Range(0, static_cast<int>(Flags.size())))];
    if (FlagInNameLabel != nullptr) FlagInNameLabel->picture = flag;
  }
  const std::string name = GameDataManager::Name::GetRandomName();
  if (NameInNameLabel != nullptr) NameInNameLabel->text = name;
  if (LvInNameLabel != nullptr) LvInNameLabel->text = "Lv." + std::to_string(Progress::Level());
}

// Level 1 returns before ForceSkin is looked at, so even a forced skin has no effect there. With
// no skin ids to draw from, CurrentSkin keeps what it held.
void PlayerAI::InitSkin() {
  if (Progress::Level() == 1) return;
  if (ForceSkin.empty()) {
    const std::vector<std::string>& ids = GameSkinManager::Instance().SkinIds;
    if (!ids.empty()) CurrentSkin = ids[static_cast<size_t>(engine().random().Range(0, static_cast<int>(ids.size())))];
  } else {
    CurrentSkin = ForceSkin;
  }
  if (!ForceSkin.empty() && IsNullSkin(ForceSkin)) CurrentSkin.reset();
}

// The match opponent's character must be in place before OnInitDefaultLevelFinish, which activates
// the model and hooks up its animator. PrepareDart comes last because it places the dart by that
// model's hand.
void PlayerAI::OnInitLevelFinish(const EventMessage*) {
  const LevelType type = CurrentLevelData::Instance().CurrentLevelType;
  if (type == LevelType::Match) {
    if (FlagInNameLabel != nullptr) FlagInNameLabel->gameObject().SetActive(false);
    if (LvInNameLabel != nullptr && LvInNameLabel->transform().Parent() != nullptr)
      LvInNameLabel->transform().Parent()->gameObject().SetActive(false);
    if (std::optional<MatchManager::OpponentInfo> info = MatchManager::Instance().GetOpponentInfo()) {
      if (NameInNameLabel != nullptr) NameInNameLabel->text = info->Name;
      // A valid stored record can still exceed this scene's list: with three characters,
      // ModelIndex 4 is refused and the character from InitPlayer stays.
      if (info->ModelIndex >= 0 && info->ModelIndex < static_cast<int>(PlayerModels.size()))
        PlayerRef->PlayerModelRef = PlayerModels[static_cast<size_t>(info->ModelIndex)];
      else
        Log::e("PlayerAI:OnInitLevelFinish no character " + std::to_string(info->ModelIndex) + " among " +
               std::to_string(PlayerModels.size()) + "; keeping the one chosen at start");
    } else {
      Log::e("PlayerAI:OnInitLevelFinish match level without a running series; keeping name and character");
    }
  }
  if (type == LevelType::Default || type == LevelType::Match) {
    OnInitDefaultLevelFinish();
    PrepareDart();
    return;
  }
  // No opponent in this level: its thrower is hidden and holds no dart, so nothing of it enters play.
  PlayerRef->gameObject().SetActive(false);
  engine().Destroy(gameObject());
}

void PlayerAI::OnInitDefaultLevelFinish() {
  if (PlayerRef->PlayerModelRef != nullptr) PlayerRef->PlayerModelRef->gameObject().SetActive(true);
  glm::vec3 position = PlayerRef->transform().Position();
  // Set before Init, which works out the thrower's facing angle from its position and may first
  // move it back along z.
  position.x = 4.0f;
  PlayerRef->transform().SetPosition(position);
  PlayerRef->Init(CurrentLevelData::Instance().CurrentLevelType);
}

void PlayerAI::PrepareDart() {
  PlayerRef->PrepareDart();
  // The hand can still be empty here, since the thrower makes no dart without a template or a Dart
  // component on it.
  if (PlayerRef->CurrentDart != nullptr) PlayerRef->CurrentDart->SetSkin(CurrentSkin);
}

void PlayerAI::OnInitMarkAddersFinish(const EventMessage* msg) {
  MarkAdders = msg != nullptr ? msg->GetParam<MarkAdderSet>() : MarkAdderSet{};
}

void PlayerAI::RegisterDart(const EventMessage* msg) {
  if (msg != nullptr) Darts.Add(msg->GetParam<Dart*>());
}

void PlayerAI::UnregisterDart(const EventMessage* msg) {
  if (msg != nullptr) Darts.Remove(msg->GetParam<Dart*>());
}

void PlayerAI::TurnPlayer(const EventMessage* msg) {
  if (msg == nullptr || msg->GetParam<Player*>() != PlayerRef) return;
  if (ThrowCount < Progress::DartsPerLevel()) {
    Action();
  } else {
    // With no darts left the turn is still answered, so whoever waits for the end of this turn
    // gets its event.
    EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(PlayerRef));
  }
}

void PlayerAI::Action() { StartRoutine(ThrowDartDealy(engine().random().Range(0.5f, 1.0f))); }

engine::Routine PlayerAI::ThrowDartDealy(float time) {
  co_await engine::Seconds{time};
  EventManager::Instance().Notify(Events::OnPlayerThrow, EventMessage(PlayerRef));
  // Chosen after the wait, so the candidates reflect the darts and mark adders as they are when
  // the throw starts.
  const glm::vec3 target = NextTarget();
  TargetPosition = target;
  PlayerRef->TargetPosition = target;
  PlayerRef->UpdateThrowPath();
  const glm::vec3 cameraGoal = CameraGoal(target);
  // The first callback runs when the dart leaves the hand, the second at the end of its flight.
  // The camera goal is fixed beforehand from the aimed point, so a landing point corrected at
  // release doesn't change it.
  PlayerRef->ThrowDart(
      [this, cameraGoal] {
        if (auto* camera = engine().FindComponent<engine::Camera>())
          engine().tweens().Move(camera->gameObject(), cameraGoal, 1.5f);
      },
      [this] { OnThrowDartFinish(); });
}

void PlayerAI::OnThrowDartFinish() {
  // Counted before the comparison: with five darts per level, the fifth finish makes the count 5,
  // so no new dart is made and NoMoreDarts goes out ahead of OnPlayerThrowFinish.
  ThrowCount += 1;
  if (ThrowCount < Progress::DartsPerLevel()) {
    PrepareDart();
  } else {
    EventManager::Instance().Notify(Events::NoMoreDarts, EventMessage(PlayerRef));
  }
  EventManager::Instance().Notify(Events::OnPlayerThrowFinish, EventMessage(PlayerRef));
}

// Fixed points are returned without the aiming error; once the list is used up, later throws are
// random.
glm::vec3 PlayerAI::NextTarget() {
  if (ThrowCount < static_cast<int>(TargetPositions.size())) return TargetPositions[static_cast<size_t>(ThrowCount)];
  return CalTargetPositionB();
}

glm::vec3 PlayerAI::CalTargetPosition() { return CalTargetPositionB(); }

glm::vec3 PlayerAI::CalTargetPositionB() {
  // The desk centre is always a candidate, so the draw below never faces an empty list. One free
  // mark adder and two lone darts make four candidates, indexed 0 to 3.
  std::vector<glm::vec3> candidates{glm::vec3(0.0f)};
  for (MarkAdderContainer* container : MarkAdders) {
    if (container == nullptr || container->CurrentMarkAdder == nullptr) continue;
    if (container->CurrentMarkAdder->DartRef == nullptr) candidates.push_back(container->transform().Position());
  }
  for (Dart* dart : Darts) {
    // Leaves out unused and fallen darts and both halves of a stacked pair. The height is then
    // dropped to 0 so that the aim point lies in the desk plane.
    if (!dart->Used || dart->FallDart || dart->DartConnectBy != nullptr || dart->DartConnectTo != nullptr) continue;
    const glm::vec3 position = dart->transform().Position();
    candidates.emplace_back(position.x, 0.0f, position.z);
  }
  const int pick = engine().random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)] + GetOffset();
}

// Draws points in a square until one lies outside the circle of the smallest error. With Max 2 and
// Min 1, (0.5, 0.5) has length 0.71 and is redrawn, while (1.5, 0.5) has 1.58 and is kept. Max
// limits each axis, not the length, so corners reach about 1.41 * Max; equal bounds therefore
// still succeed.
glm::vec3 PlayerAI::GetOffset() {
  engine::Random& random = engine().random();
  glm::vec3 offset(0.0f);
  for (int draw = 0; draw < kMaxOffsetDraws; ++draw) {
    offset.x = random.Range(-CurrentThrowOffsetMax, CurrentThrowOffsetMax);
    offset.z = random.Range(-CurrentThrowOffsetMax, CurrentThrowOffsetMax);
    if (std::hypot(offset.x, offset.z) >= CurrentThrowOffsetMin) return offset;
  }
  // Bounds set by hand past what InitThrowOffset allows: keep the direction, take the smallest error.
  const float length = std::hypot(offset.x, offset.z);
  // A last draw of (0.3, 0.4) has length 0.5, so with Min 2 it is scaled by 4 to (1.2, 1.6). A
  // zero draw has no direction and would divide by zero, so it goes along x.
  return length > 0.0f ? offset * (CurrentThrowOffsetMin / length) : glm::vec3(CurrentThrowOffsetMin, 0.0f, 0.0f);
}

// For a target at the origin and a camera forward of (0, -0.6, 0.8), the goal is (0, 3, -4) raised
// to (0, 4, -4). Without a camera, +z serves as forward.
glm::vec3 PlayerAI::CameraGoal(glm::vec3 target) const {
  glm::vec3 forward(0.0f, 0.0f, 1.0f);
  if (auto* camera = engine().FindComponent<engine::Camera>()) forward = camera->transform().Forward();
  glm::vec3 goal = target - forward * 5.0f;
  goal.y += 1.0f;
  return goal;
}
