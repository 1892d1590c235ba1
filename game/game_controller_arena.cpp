// Arena and desk set-up: the level builders, environment and desk choice, the desk's rotation, mark adders
// and the trap, the stacking help, the daily rank and the offline profit.
#include <cmath>
#include <string>
#include <vector>

#include "actors/arrow.h"
#include "actors/environment.h"
#include "actors/mark_adder_container.h"
#include "actors/player.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_price.h"
#include "core/game_data_reward.h"
#include "core/level_rules.h"
#include "core/log.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "core/time_util.h"
#include "engine/engine.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/graphics.h"
#include "game/game_controller.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;

namespace {

// Draws per mark adder or trap before the item is left out; the scene's desks leave room for two mark adders
// and a trap, so the search normally succeeds within a few draws.
constexpr int kMaxPlacementAttempts = 200;
// Half the side of the square the random spots are drawn from, units.
constexpr float kPlacementRange = 6.0f;
// Spots closer than this to the world origin are refused. (1, 0, 1) is 1.41 units away and is
// dropped, (2, 0, 1) is 2.24 away and stays a candidate.
constexpr float kMinCentreDistance = 2.0f;
// Smallest distance between two mark adders. A spot at exactly this distance is accepted, because
// the search refuses only smaller ones.
constexpr float kMarkAdderSpacing = 3.0f;
// Smallest distance from the trap to any mark adder placed before it.
constexpr float kTrapSpacing = 2.0f;
constexpr float kFootprintOffset = 0.5f;
// Fixed spot used instead of the random search, so it goes through neither the desk probes nor the
// distance checks. Changing it means checking by hand that the desk reaches this far.
constexpr glm::vec3 kIntroMarkAdderPoint{-1.0f, 0.0f, -3.0f};
// Fixed as well. It lies 2.24 units from the intro mark adder's point, just over the trap spacing.
constexpr glm::vec3 kIntroTrapPoint{-2.0f, 0.0f, -1.0f};
constexpr int kIntroMarkAdderIndex = 6;

// Compares these five fields and nothing else. A field added to Material has to be added here too
// if it should tell two materials apart, because SetDeskColor finds the renderers to repaint with
// this test.
bool SameMaterial(const engine::Material& a, const engine::Material& b) {
  return a.texture == b.texture && a.transparent == b.transparent && a.unlit == b.unlit &&
         a.castShadow == b.castShadow && a.color == b.color;
}

// All four footprint probes of an item hit the desk.
bool FootprintOnDesk(glm::vec3 point) {
  // Four points half a unit from the centre along +z, -z, -x and +x. The centre and the diagonals
  // are not probed.
  static constexpr glm::vec3 kOffsets[] = {{0.0f, 0.0f, kFootprintOffset},
                                           {0.0f, 0.0f, -kFootprintOffset},
                                           {-kFootprintOffset, 0.0f, 0.0f},
                                           {kFootprintOffset, 0.0f, 0.0f}};
  auto& physics = engine::Engine::Current().physics();
  // The mask limits the rays to the desk layer, so objects on other layers above the desk neither
  // block a probe nor count as desk.
  const uint32_t desk = engine::LayerMask::Bit(engine::LayerMask::kDesk);
  // Each ray starts one unit above its probe point and goes straight down. The first miss settles
  // the answer, so one overhanging side is enough to refuse the spot.
  for (const glm::vec3& offset : kOffsets)
    if (!physics.Raycast(point + glm::vec3(0, 1, 0) + offset, {0, -1, 0}, engine::PhysicsWorld::kInfinity, desk))
      return false;
  return true;
}

// Copies the renderers of `source`'s subtree under `parent`: names, poses and meshes, no colliders.
void CopyRenderers(engine::Engine& engine, const engine::GameObject& source, engine::Transform& parent,
                   const engine::Material* material, engine::GameObject** made) {
  // The new object hangs under `parent` and takes over the source's local pose, so the copied tree
  // keeps the source's shape. `parent` must lie outside the source subtree, or the walk over the
  // children would meet its own copies.
  auto& copy = engine.CreateObject(source.name, &parent);
  copy.layer = source.layer;
  copy.transform().SetLocalPosition(source.transform().LocalPosition());
  copy.transform().SetLocalRotation(source.transform().LocalRotation());
  copy.transform().SetLocalScale(source.transform().LocalScale());
  // Copies the object's own active flag and not the state inherited from its ancestors, so a part
  // switched off in the source is also off in the copy.
  copy.SetActive(source.ActiveSelf());
  // An object without a renderer is still copied as an empty node, because its pose carries its
  // children.
  if (auto* renderer = source.GetComponent<engine::MeshRenderer>()) {
    auto& mask = copy.AddComponent<engine::MeshRenderer>();
    mask.mesh = renderer->mesh;
    mask.visible = renderer->visible;
    // A given material replaces the one of every renderer in the subtree; with null each copy
    // keeps its source's material.
    mask.material = material ? *material : renderer->material;
  }
  // The recursion passes null for `made`, so the caller receives the root of the copy and not some
  // child.
  for (engine::Transform* child : source.transform().Children())
    CopyRenderers(engine, child->gameObject(), copy.transform(), material, nullptr);
  if (made) *made = &copy;
}

}  // namespace

// The order matters. The desk must stand before the mark adders and the trap, which probe it and
// are parented to it, and the mark adders come before the trap, which keeps its distance from
// their recorded positions. The finish event goes last, since its handler sets up the player and
// the first dart.
void GameController::InitDefaultLevel() {
  InitRankData();
  InitOperation();
  InitEnvironment();
  InitDesk();
  InitMarkAdders();
  InitTrap();
  InitOfflineProfit();
  InitTutorial();
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(LevelType::Default));
}

// Runs the default level's steps in the same order, with the match scenery and without the
// tutorial step, so the shock wave introduction is not requested here.
void GameController::InitMatchLevel() {
  InitRankData();
  InitOperation();
  InitMatchEnvironment();
  InitDesk();
  InitMarkAdders();
  InitTrap();
  InitOfflineProfit();
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(LevelType::Match));
}

// Leaves out the rank, the operation set-up, the mark adders and the trap, so neither the daily
// rank drift nor the capture size is handled when this level starts.
void GameController::InitRewardLevel() {
  ShowMaskAfterThrow = false;
  InitEnvironment();
  InitRewardDesk();
  InitOfflineProfit();
  if (Destination) Destination->SetActive(false);
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(LevelType::Reward));
}

void GameController::InitChallengeLevel() {
  ShowMaskAfterThrow = false;
  InitEnvironment();
  InitChallengeDesk();
  InitOfflineProfit();
  if (Destination) Destination->SetActive(false);
  // Both challenge types share this builder, so the event carries the current type. InitLevel has
  // stored it before calling here.
  EventManager::Instance().Notify(Events::OnInitLevelFinish, EventMessage(CurrentType()));
}

void GameController::SetDeskColor(const glm::vec4& color) {
  if (!DeskMaterial) return;
  // Our renderers hold their material by value: "sharing" DeskMaterial means every desk renderer whose
  // material equals it takes the new colour with it.
  const engine::Material before = *DeskMaterial;
  // The old value must be copied before this line: once the colour has changed, the renderers
  // still holding the old material would no longer match.
  DeskMaterial->color = color;
  std::vector<engine::MeshRenderer*> renderers;
  const auto repaint = [&](engine::GameObject* desk) {
    if (!desk) return;
    renderers.clear();
    desk->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (auto* renderer : renderers)
      if (SameMaterial(renderer->material, before)) renderer->material.color = color;
  };
  for (auto* desk : Desks) repaint(desk);
  repaint(RewardDesk);
  repaint(ChallengeStackDesk);
  repaint(ChallengeBalloonDesk);
  // The forced desk may stand in none of the lists above. If it was already painted through one of
  // them, the second pass changes nothing, as its renderers now have the new colour.
  if (ForceSelectDesk && ForceSelectDesk != RewardDesk) repaint(ForceSelectDesk);
}

// Chooses the scenery from the level number, shows it, passes its colour to the desks and builds
// the row of progress points. A forced environment ends the method early: the icons, the other
// sceneries and the progress points then stay as the scene has them.
void GameController::InitEnvironment() {
  if (ForceSelectEnvironment) {
    ForceSelectEnvironment->gameObject().SetActive(true);
    SetDeskColor(ForceSelectEnvironment->DeskColor);
    return;
  }
  if (Environments.empty()) return;
  const int n = Progress::Level();
  const int count = static_cast<int>(Environments.size());
  // The index is used as a subscript without a further check, so LevelRules must return a value
  // from 0 to count - 1.
  const int i = LevelRules::EnvironmentIndex(n, count);
  if (EnvironmentA) EnvironmentA->sprite = Environments[static_cast<size_t>(i)]->Icon;
  if (EnvironmentB) EnvironmentB->sprite = Environments[static_cast<size_t>(LevelRules::NextEnvironmentIndex(n, count))]->Icon;
  // One scenery at a time.
  for (int k = 0; k < count; ++k)
    if (Environments[static_cast<size_t>(k)]) Environments[static_cast<size_t>(k)]->gameObject().SetActive(k == i);
  SetDeskColor(Environments[static_cast<size_t>(i)]->DeskColor);

  if (!EnvironmentsProgressPoint) return;
  const int p = LevelRules::ProgressPoint(n);
  // One point for each level of the stretch between two scenery changes. With five points and p =
  // 2, points 0, 1 and 2 are lit, 3 and 4 are dark, and point 2 blinks.
  for (int k = 0; k < EnvironmentChangeFreq; ++k) {
    auto& point = engine().Instantiate(EnvironmentsProgressPoint);
    point.SetActive(true);
    point.transform().SetParent(EnvironmentsProgressPointParent, false);
    point.transform().SetLocalScale(glm::vec3(1.0f));
    engine::Transform* highlight = point.transform().Find("Highlight");
    // A point without this child stays in the row but is neither lit nor blinking.
    if (!highlight) continue;
    highlight->gameObject().SetActive(k <= p);
    if (k == p) StartRoutine(EnvironmentsProgressPointAni(&highlight->gameObject()));
  }
}

// Toggles the highlight after every 0.35 s, so a full blink takes 0.7 s. It has no end of its own,
// and the highlight must exist for as long as the routine runs.
engine::Routine GameController::EnvironmentsProgressPointAni(engine::GameObject* highlight) {
  while (true) {
    co_await engine::Seconds{0.35f};
    highlight->SetActive(!highlight->ActiveSelf());
  }
}

void GameController::InitMatchEnvironment() {
  if (!MatchEnvironment) return;
  // The match scenery may itself be in the list, so it is skipped here. No icons or progress
  // points are set up for a match.
  for (auto* environment : Environments)
    if (environment && environment != MatchEnvironment) environment->gameObject().SetActive(false);
  MatchEnvironment->gameObject().SetActive(true);
  SetDeskColor(MatchEnvironment->DeskColor);
}

void GameController::ShowDesk(engine::GameObject& desk) {
  // Only the desk in play stands in the arena: the others would catch the desk probes.
  for (auto* other : Desks)
    if (other && other != &desk) other->SetActive(false);
  for (auto* other : {RewardDesk, ChallengeStackDesk, ChallengeBalloonDesk})
    if (other && other != &desk) other->SetActive(false);
  desk.SetActive(true);
  // The shared link to the desk in play: the rotation, the pausing and PlaceItOnDesk all work on
  // it, so it must be set before any of them run.
  CurrentDesk = &desk;
  // Every call adds another mask under the desk, so a desk should be shown once per scene.
  AddMaskToDesk(desk);
}

// A forced desk wins over the one the level would choose. With no desk at all CurrentDesk is left
// alone.
void GameController::InitDesk() {
  engine::GameObject* desk = ForceSelectDesk;
  if (!desk && !Desks.empty())
    desk = Desks[static_cast<size_t>(
        LevelRules::DeskIndex(Progress::Level(), GameConfig::EnableMatch, static_cast<int>(Desks.size())))];
  if (!desk) return;
  ShowDesk(*desk);
  // Started after ShowDesk, because the routine takes CurrentDesk when it begins and ends at once
  // if there is none.
  if (ShouldRotateDesk()) StartRoutine(RotateDeskAni());
}

// Decides from the level, the match switch and the number of desks, not from the desk shown, so a
// forced desk turns or stands still as the level's own would.
bool GameController::ShouldRotateDesk() const {
  return LevelRules::ShouldRotateDesk(Progress::Level(), GameConfig::EnableMatch, static_cast<int>(Desks.size()));
}

engine::Routine GameController::RotateDeskAni() {
  if (!CurrentDesk) co_return;
  // The transform is taken once, so the routine goes on turning this desk even if CurrentDesk
  // changes later.
  engine::Transform& desk = CurrentDesk->transform();
  CurrentDeskRotationY = desk.LocalEulerAngles().y;
  while (true) {
    // A pause skips only the turning. The loop keeps running, and the desk resumes from the angle
    // where it stopped.
    if (EnableRotateDesk) {
      // The angle is summed in a field and not read back from the transform, where Euler angles
      // can return in another form, such as 350 as -10. Scaling by the frame time keeps the speed
      // independent of the frame rate.
      CurrentDeskRotationY += DeskRotateSpeed * engine().time().deltaTime;
      const glm::vec3 euler = desk.LocalEulerAngles();
      desk.SetLocalEulerAngles({euler.x, CurrentDeskRotationY, euler.z});
    }
    co_await engine::NextFrame{};
  }
}

// The desk turns by two mechanisms: a routine that checks a flag in default and match levels, and
// a tween bound to the desk in reward levels. Challenge desks have neither, so the call does
// nothing there.
void GameController::SetRotateDeskPauseStatus(bool pause) {
  switch (CurrentType()) {
    case LevelType::Default:
    case LevelType::Match:
      EnableRotateDesk = !pause;
      break;
    case LevelType::Reward:
      if (CurrentDesk) {
        if (pause)
          engine().tweens().Pause(*CurrentDesk);
        else
          engine().tweens().Resume(*CurrentDesk);
      }
      break;
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      break;
  }
}

void GameController::AddMaskToDesk(engine::GameObject& desk) {
  // The desk's visible parts must sit under a child with exactly this name. Without it the desk
  // stays usable but gets no mask.
  engine::Transform* models = desk.transform().Find("Models");
  if (!models) {
    QuillfenGames::Log::e("GameController:AddMaskToDesk no Models under " + desk.name);
    return;
  }
  engine::GameObject* mask = nullptr;
  CopyRenderers(engine(), models->gameObject(), desk.transform(), DeskMaskMaterial, &mask);
  // The copy starts out named "Models" like its source. The new name keeps the two apart for later
  // searches by name.
  mask->name = "Mask";
  // Replaces the scale copied from the models and flattens the mask to a hundredth in height: a
  // part 2 units high under an unscaled root becomes 0.02 high.
  mask->transform().SetLocalScale({1.0f, 0.01f, 1.0f});
}

void GameController::InitRewardDesk() {
  engine::GameObject* desk = ForceSelectDesk ? ForceSelectDesk : RewardDesk;
  if (!desk) return;
  ShowDesk(*desk);
  // No value means the desk stands still on this level.
  if (const auto ease = LevelRules::RewardDeskEaseIndex(Progress::Level(), GameConfig::EnableMatch)) {
    // The modulo wraps the index into the list of easings: with four entries, index 5 takes entry
    // 1.
    CurrentRewardDeskRotateType = RewardDeskRotateType[static_cast<size_t>(*ease) % RewardDeskRotateType.size()];
    RewardDeskRotateLoop();
  }
}

// Restarts itself from the completion callback. The end at 360 degrees and the new start at 0 are
// the same orientation, so the desk does not jump between turns.
void GameController::RewardDeskRotateLoop() {
  if (!CurrentDesk) return;
  // Speed 10: ten degrees per second, a turn in 36 s, then the next turn starts.
  engine()
      .tweens()
      .Value(*CurrentDesk, 0.0f, 360.0f, 10.0f)
      .SetSpeed(10.0f)
      .SetEase(CurrentRewardDeskRotateType)
      .OnUpdate([this](float angle) { SetCurrentDestRotation(angle); })
      .OnComplete([this] { RewardDeskRotateLoop(); });
}

// Sets the x and z angles to zero, unlike RotateDeskAni, which keeps them. CurrentDesk is looked
// up on each update.
void GameController::SetCurrentDestRotation(float angle) {
  if (CurrentDesk) CurrentDesk->transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
}

void GameController::InitChallengeDesk() {
  // Any type other than Challenge_Stack gets the balloon desk. A forced desk is not considered
  // here.
  engine::GameObject* desk = CurrentType() == LevelType::Challenge_Stack ? ChallengeStackDesk : ChallengeBalloonDesk;
  if (!desk) return;
  ShowDesk(*desk);
}

// Parenting makes the object turn with the desk. Callers set its world position first, and without
// a current desk it stays where it is in the hierarchy.
void GameController::PlaceItOnDesk(engine::GameObject& obj) {
  if (CurrentDesk) obj.transform().SetParent(&CurrentDesk->transform(), true);
}

// Draws random points until one passes all the tests: the footprint is on the desk, the centre is
// far enough away and so is every point in the list. With the other point at (3, 0, 0) and a
// distance of 3, (1, 0, 2) fails at 2.83 and (0, 0, 3) passes at 4.24. The attempt limit ends the
// search on a desk that is too small or too full.
std::optional<glm::vec3> GameController::FindFreeDeskPoint(const std::vector<glm::vec3>& keepAwayFrom,
                                                           float minDistance, const char* what) {
  auto& random = engine().random();
  for (int attempt = 0; attempt < kMaxPlacementAttempts; ++attempt) {
    const float x = random.Range(-kPlacementRange, kPlacementRange);
    const float z = random.Range(-kPlacementRange, kPlacementRange);
    const glm::vec3 point{x, 0.0f, z};
    if (!FootprintOnDesk(point)) continue;
    if (glm::length(point) < kMinCentreDistance) continue;
    bool clear = true;
    for (const glm::vec3& other : keepAwayFrom)
      if (glm::length(point - other) < minDistance) clear = false;
    if (clear) return point;
  }
  QuillfenGames::Log::e(std::string("GameController:FindFreeDeskPoint no room for the ") + what + " after " +
                        std::to_string(kMaxPlacementAttempts) + " attempts, left out");
  // Callers must handle an empty result by leaving the item out.
  return std::nullopt;
}

void GameController::InitMarkAdders() {
  const int n = Progress::Level();
  const int bound = LevelRules::MarkAdderCountBound(n);
  // The upper end of an integer draw is left out, hence the + 1: a bound of 2 gives one or two
  // mark adders. With a bound below 1 there is no draw and MarkAddersCount keeps the value it had.
  if (bound >= 1) MarkAddersCount = engine().random().Range(1, bound + 1);
  // Comes after the draw so that the switch overrides any count.
  if (!EnableMarkAdders) MarkAddersCount = 0;
  if (n == 3) NeedIntroMarkAdder = true;

  // The list starts empty for each set-up. It spaces the mark adders from one another, and
  // InitTrap reads it afterwards.
  markAdderPositions_.clear();
  for (int k = 0; k < MarkAddersCount && MarkAddersTemplate; ++k) {
    std::optional<glm::vec3> point;
    if (NeedIntroMarkAdder)
      point = kIntroMarkAdderPoint;
    else
      point = FindFreeDeskPoint(markAdderPositions_, kMarkAdderSpacing, "mark adder");
    // An adder without room is skipped and the loop goes on, so fewer than MarkAddersCount may be
    // made.
    if (!point) continue;
    auto& made = engine().Instantiate(MarkAddersTemplate);
    made.transform().SetPosition(*point);
    // Recorded even when the object has no container component, so whatever stands there still
    // keeps the next items away.
    markAdderPositions_.push_back(*point);
    auto* container = made.GetComponent<MarkAdderContainer>();
    if (container) {
      if (n == 3) container->ForceMarkAdderIndex = kIntroMarkAdderIndex;
      MarkAdders.push_back(container);
    }
    PlaceItOnDesk(made);
  }
  // Sent even when the list is empty, so listeners also learn that no mark adders were placed.
  EventManager::Instance().Notify(Events::OnInitMarkAddersFinish, EventMessage(MarkAdders));
}

// Levels below 21 have no trap, level 21 has one at the fixed intro point, and later levels have
// none or one by an even draw. Must run after InitMarkAdders, whose positions the search avoids.
void GameController::InitTrap() {
  const int n = Progress::Level();
  int count = 0;
  if (n < 21) {
    count = 0;
  } else if (n == 21) {
    count = 1;
    NeedIntroTrap = true;
  } else {
    count = engine().random().Range(0, 2);
  }
  if (count == 0 || !TrapTemplate) return;
  std::optional<glm::vec3> point;
  if (NeedIntroTrap)
    point = kIntroTrapPoint;
  else
    point = FindFreeDeskPoint(markAdderPositions_, kTrapSpacing, "trap");
  if (!point) return;
  auto& trap = engine().Instantiate(TrapTemplate);
  trap.transform().SetPosition(*point);
  PlaceItOnDesk(trap);
}

void GameController::InitOperation() {
  const int n = Progress::Level();
  if (ArrowMode && ArrowRef) {
    ArrowRef->SetValue(0.0f);
    if (AutoRotateArrow) StartRoutine(MoveArrowAni());
  }
  // Saves the player's own capture size before the arrow mode overwrites it below; in the opposite
  // order the original would be lost.
  if (PlayerRef) OriginBufferCheckSizeZ = PlayerRef->BufferCheckSizeZ;
  // Without automatic configuration the player keeps the size from the scene, and
  // NeedCheatStackDart is not set here.
  if (!AutoConfigBufferCheckSize) return;
  if (ArrowMode) {
    CurrentBufferCheckSizeZ = LevelRules::ArrowCaptureSize(n);
    if (PlayerRef) PlayerRef->BufferCheckSizeZ = CurrentBufferCheckSizeZ;
  } else if (n <= 2) {
    // Reached on levels 1 and 2 when the arrow mode is off.
    NeedCheatStackDart = true;
  }
}

void GameController::InitTutorial() {
  // Only a request: TapToStart reads the flag and shows the panel.
  if (Progress::Level() == 2) NeedIntroShockwave = true;
}

// Lets the rank drift once per calendar day. The first run stores just the date. After that any
// date that differs from the stored one causes a single drift, however many days have passed.
void GameController::InitRankData() {
  auto& data = GameDataManager::Instance();
  const std::string today = QuillfenGames::TimeUtil::GetDate();
  const std::string last = data.GetStringValue(GameDataManager::DataKey::LastUpdateRankDate);
  if (last.empty()) {
    data.SetStringValue(GameDataManager::DataKey::LastUpdateRankDate, today);
  } else if (today != last) {
    data.SetStringValue(GameDataManager::DataKey::LastUpdateRankDate, today);
    const auto range = GameDataManager::Price::RankRange;
    const int drift = engine().random().Range(range.x, range.y);
    // A saturating sum in place of a plain +, so a rank near the end of the integer range does not
    // wrap around.
    data.SetIntValue(GameDataManager::DataKey::Rank,
                     Saturating::Add(data.GetIntValue(GameDataManager::DataKey::Rank), drift, 1));
  }
  // Read after the drift, so the level starts from today's rank.
  CurrentLevelData::Instance().OriginRank = data.GetIntValue(GameDataManager::DataKey::Rank);
}

void GameController::InitOfflineProfit() {
  auto& data = GameDataManager::Instance();
  // Milliseconds are divided before the cast: 1,700,000,000,000 does not fit 32 bits, but
  // 1,700,000,000 seconds do.
  const auto now = static_cast<int32_t>(QuillfenGames::TimeUtil::GetTimestamp() / 1000);
  // Never stored: no time away yet.
  const int32_t last = data.GetIntValue(GameDataManager::DataKey::LastLevelStartTime, now);
  const int32_t level = data.GetIntValue(GameDataManager::DataKey::OfflineProfitLevel);
  // Widened to 64 bits before subtracting, so no pair of stored times can overflow. If the clock
  // was set back the result is negative.
  const int64_t elapsed = static_cast<int64_t>(now) - last;
  if (GameDataManager::Reward::OfflineHours(elapsed) >= 1)
    EventManager::Instance().Notify(Events::ShowOfflineProfitPopup,
                                    EventMessage(LevelRules::OfflineProfitFor(elapsed, level)));
  // Written after the elapsed time is taken and whether or not the popup was shown, so each
  // absence is counted from the latest level start and is offered once.
  data.SetIntValue(GameDataManager::DataKey::LastLevelStartTime, now);
}
