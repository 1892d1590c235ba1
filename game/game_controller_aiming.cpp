// Aiming and throw input: the touch handlers, the two control modes, the self-swinging arrow, the throw
// step one frame after the finger lifts, the finger picture and the first-person view.
#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/aim.h"
#include "actors/arrow.h"
#include "actors/dart.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/level_rules.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_effect.h"
#include "engine/engine.h"
#include "engine/render/tube_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;

namespace {

// Aim distance along AimDash at full drag or hold, units.
constexpr float kMaxAimDistance = 36.0f;
// Degrees of swing at full sideways drag, and of the self-swinging arrow at its ends.
constexpr float kDragSwing = 45.0f;
// ArrowProgress runs from -1 to 1, so around the default yaw of -10 degrees the arrow swings
// between -40 and 20.
constexpr float kArrowSwing = 30.0f;
// Where on the throw path the small 3D arrow sits, and the point it looks back from.
constexpr float kTriArrowAt = 0.925f;
constexpr float kTriArrowFrom = 0.8f;

// Green at 0, red at 1.
glm::vec4 PowerColor(float t) { return {t, 1.0f - t, 0.0f, 1.0f}; }

// Only local z changes, so the aim slides along AimDash and its heading stays with the pivot's
// yaw. A t of 0.5 puts it 18 units out.
void SetAimDistance(Aim* aim, float t) {
  if (!aim) return;
  auto& transform = aim->transform();
  glm::vec3 local = transform.LocalPosition();
  local.z = t * kMaxAimDistance;
  transform.SetLocalPosition(local);
}

}  // namespace

// Assigning a new helper replaces the handlers as well, so they have to be installed again
// afterwards.
void GameController::InitPlayerInput() {
  PlayerInput = QuillfenGames::InputHelper{};
  RestoreTouchHandlers();
}

void GameController::RestoreTouchHandlers() {
  PlayerInput.OnTouchDown = [this](glm::vec3 p) { OnPlayerTouchDown(p); };
  PlayerInput.OnTouchUp = [this](glm::vec3 p) { OnPlayerTouchUp(p); };
  PlayerInput.OnTouchMove = [this](glm::vec3 p) { OnPlayerTouchMove(p); };
}

// In this mode a touch shows neither the throw path nor the aim, and PlayerThrowStep leaves the
// stacking capture size as it was set elsewhere.
void GameController::UseArrowControlWay() {
  ShowThrowPath = false;
  ArrowMode = true;
  if (AimRef) AimRef->EnableDynamic = false;
}

void GameController::UseThrowPathControlWay() {
  ShowThrowPath = true;
  ArrowMode = false;
  if (AimRef) AimRef->EnableDynamic = true;
}

// Expects t in 0..1; 0.25 gives (0.25, 0.75, 0, 1). It runs on each touch move in arrow mode, so
// the renderer list is a reused member.
void GameController::SetArrowColor(float t) {
  const glm::vec4 color = PowerColor(t);
  if (ArrowMaterial) ArrowMaterial->color = color;
  if (!ArrowRef) return;
  // Renderers hold their material by value: the arrow's parts take the colour directly.
  arrowRenderers_.clear();
  ArrowRef->gameObject().GetComponentsInChildren<engine::MeshRenderer>(arrowRenderers_, true);
  for (auto* renderer : arrowRenderers_) renderer->material.color = color;
}

// Opens a gesture: DidTouchDown lets the move and release handlers act, and both ignore calls that
// come without it.
void GameController::OnPlayerTouchDown(glm::vec3 position) {
  TouchDownPosition = position;
  DidTouchDown = true;
  EventManager::Instance().Notify(Events::SetGuideStatus, EventMessage(false));

  engine::Animator* animator = PlayerRef && PlayerRef->PlayerModelRef ? PlayerRef->PlayerModelRef->AnimatorRef : nullptr;
  if (animator) animator->SetTrigger("PrepareThrow");
  if (ArrowMode) {
    // Freezes MoveArrowAni, which would otherwise keep overwriting the AimDash yaw during the hold
    // or drag.
    StopMoveArrow = true;
    if (ChargeVFX) ChargeVFX->Play();
  } else {
    if (TriArrowRef) TriArrowRef->SetActive(true);
    if (PlayerRef) PlayerRef->SetThrowPathVisible(true);
    if (AimRef) AimRef->gameObject().SetActive(true);
  }

  if (ClickFingerRect) ClickFingerRect->gameObject().SetActive(true);
  if (ClickFingerAniC) ClickFingerAniC->SetTrigger("TouchDown");

  FingerHoldTime = 0.0f;
  if (AimRef) AimRef->StartCircleAni();
  EventManager::Instance().Notify(Events::OnBeginAim);
}

void GameController::OnPlayerTouchMove(glm::vec3 position) {
  if (!DidTouchDown) return;
  // Adds one frame's time per call, so it measures the hold in seconds only if this handler runs
  // once per frame while the finger is down.
  FingerHoldTime += engine().time().deltaTime;
  const glm::vec3 d = position - TouchDownPosition;
  const float h = static_cast<float>(engine().screen().height);
  const float w = static_cast<float>(engine().screen().width);
  // A third of the screen is a full drag. On a screen 1920 high, 320 pixels up gives 0.5 and 640
  // or more gives 1; dragging down stays at 0. Sideways at 1080 wide, 180 pixels left gives -0.5,
  // a swing of -22.5 degrees.
  const float dragDistance = std::clamp(d.y / (h / 3.0f), 0.0f, 1.0f);
  const float dragSwing = std::clamp(d.x / (w / 3.0f), -1.0f, 1.0f);
  const auto swingByDrag = [&] {
    if (AimDash) AimDash->transform().SetLocalEulerAngles({0.0f, dragSwing * kDragSwing + OriginAimDashRotationY, 0.0f});
  };
  const auto aimAt = [&](float t) {
    SetAimDistance(AimRef, t);
    if (PlayerRef && AimRef) PlayerRef->SetTargetPosition(AimRef->transform().Position());
  };

  if (!ArrowMode) {
    aimAt(dragDistance);
    swingByDrag();
  } else if (AutoRotateArrow) {
    // The factor 0.5 is 1 / FingerHoldTimeMax, so the two must change together: one second gives
    // half the distance, two seconds the full.
    const float t = FingerHoldTime > FingerHoldTimeMax ? 1.0f : FingerHoldTime * 0.5f;
    aimAt(t);
    if (ArrowRef) ArrowRef->SetValue(t);
    SetArrowColor(t);
  } else {
    if (ArrowRef) ArrowRef->gameObject().SetActive(true);
    aimAt(dragDistance);
    if (ArrowRef) ArrowRef->SetValue(dragDistance);
    SetArrowColor(dragDistance);
    swingByDrag();
  }

  if (TriArrowRef && PlayerRef) {
    const engine::Spline* path = PlayerRef->ThrowPathSpline();
    if (path) {
      TriArrowRef->transform().SetPosition(path->Evaluate(kTriArrowAt));
      const glm::vec3 along = path->Evaluate(1.0f) - path->Evaluate(kTriArrowFrom);
      // Normalising needs a length; when the two path points coincide the arrow keeps its last
      // direction.
      if (glm::length(along) > 1e-6f) {
        auto& t = TriArrowRef->transform();
        t.LookAt(t.Position() + glm::normalize(along));
      }
    }
  }
}

void GameController::OnPlayerTouchUp(glm::vec3) {
  if (!DidTouchDown) return;
  DidTouchDown = false;
  // Only the arrow's look returns to zero. The aim keeps its distance, which PlayerThrowStep still
  // reads.
  if (ArrowMode) {
    if (ArrowRef) ArrowRef->SetValue(0.0f);
    SetArrowColor(0.0f);
  }
  StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [this] { PlayerThrowStep(); }));
  AcceptInput = false;
  if (ClickFingerAniC) ClickFingerAniC->SetTrigger("TouchUp");
  StartRoutine(CoroutineHelper::CoroutineDelay(0.25f, [this] {
    if (ClickFingerRect) ClickFingerRect->gameObject().SetActive(false);
  }));
  if (TriArrowRef) TriArrowRef->SetActive(false);
  if (PlayerRef) PlayerRef->SetThrowPathVisible(false);
  if (AimRef) AimRef->StopCircleAni();
}

// Fixes the target, announces the throw, then releases the dart. The order matters, because the
// event and the challenge count both go out with the final target already set.
void GameController::PlayerThrowStep() {
  if (!PlayerRef) return;
  if (!ArrowMode) {
    // The stacking cheat widens the capture size to the aim circle's diameter, so a radius of 0.4
    // gives 0.8. Without the cheat or an aim, the original size is used.
    const float size = NeedCheatStackDart && AimRef ? AimRef->CircleRadius() * 2.0f : OriginBufferCheckSizeZ;
    CurrentBufferCheckSizeZ = size;
    PlayerRef->BufferCheckSizeZ = size;
  }
  // The aim is read afresh, since the last touch move set the target before applying its own
  // swing.
  glm::vec3 finalPoint = AimRef ? AimRef->transform().Position() + AimRef->GetOffset() : PlayerRef->TargetPosition;
  PlayerRef->SetTargetPosition(finalPoint);
  // With two scripted points, throws 0 and 1 use them and throw 2 keeps the real aim. The entry is
  // picked before the throw event, so a listener that advances ThrowCount cannot shift the index.
  if (static_cast<int>(TargetPositions.size()) >= ThrowCount + 1) {
    finalPoint = TargetPositions[static_cast<size_t>(ThrowCount)];
    if (AimRef) AimRef->transform().SetPosition(finalPoint);
    PlayerRef->SetTargetPosition(finalPoint);
  }
  EventManager::Instance().Notify(Events::OnPlayerThrow, EventMessage(PlayerRef));
  // Counts by the aimed point, before the dart has flown.
  if (CurrentType() == LevelType::Challenge_Stack && IsOnDesk(finalPoint))
    EventManager::Instance().Notify(Events::AddChallengeDartsCounter);
  PlayerRef->ThrowDart([this] { PlayerFollowStep(); }, [this] { OnThrowDartFinish(); });
  if (ArrowMode) {
    if (ArrowRef) ArrowRef->gameObject().SetActive(false);
    if (ChargeVFX) ChargeVFX->Stop();
  }
}

void GameController::PlayerFollowStep() {
  if (UseEyeView) StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [this] { SetEyeViewStatus(false); }));
  if (!PlayerRef) return;
  const glm::vec3 target = PlayerRef->TargetPosition;
  if (CameraPositionAfterThrow && MainCamera()) {
    auto& marker = CameraPositionAfterThrow->transform();
    // Standing the marker at the camera makes LookAt take the present line of sight. The marker
    // then moves along that line to 5 units short of the target and 1 unit up, keeping its
    // rotation. From (0, 0, -10) towards (0, 0, 10) it ends at (0, 1, 5).
    marker.SetPosition(MainCamera()->transform().Position());
    marker.LookAt(target);
    marker.SetPosition(target - marker.Forward() * 5.0f + glm::vec3(0.0f, 1.0f, 0.0f));
    TweenCameraTo(CameraPositionAfterThrow, 1.5f);
  }
  if (!ArrowMode) {
    // The hand is empty at release on some throwers; the dart just thrown is the one remembered at the throw.
    const Dart* dart = PlayerRef->CurrentDart ? PlayerRef->CurrentDart : ThrowingDart;
    // The cheat stays on until a thrown dart has connected to another, so a miss leaves it for the
    // next throw.
    if (dart && dart->DartConnectTo) NeedCheatStackDart = false;
  }
}

void GameController::UpdatePlayerThrowPath(glm::vec3 throwPosition) {
  if (PlayerRef) PlayerRef->SetTargetPosition(throwPosition);
}

// Converts the pointer from pixels to canvas units: 100 pixels right of the pivot at scale 2
// becomes 50. The picture lies under the pointer when its anchors sit at the parent's pivot,
// because anchoredPosition is measured from the anchors.
void GameController::UpdateClickFingerPosition() {
  if (!ClickFingerRect || !ClickFingerRect->gameObject().ActiveInHierarchy()) return;
  engine::Transform* parentTransform = ClickFingerRect->transform().Parent();
  auto* parent = parentTransform ? parentTransform->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!parent) return;
  const auto& input = engine().input();
  const glm::vec2 pointer = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  const engine::ScreenRect rect = parent->PixelRect();
  const glm::vec2 scale = parent->PixelScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  // Relative to the parent's pivot, in canvas units.
  const glm::vec2 pivot = rect.min + parent->pivot * rect.Size();
  ClickFingerRect->anchoredPosition = (pointer - pivot) / scale;
}

// Loops without end, idling while StopMoveArrow is set. The level is read once at the start, so a
// new level's speed needs the routine started again.
engine::Routine GameController::MoveArrowAni() {
  float step = 0.02f;
  const float stepMax = LevelRules::ArrowStepMax(Progress::Level());
  while (true) {
    if (!StopMoveArrow) {
      const float sign = step < 0.0f ? -1.0f : 1.0f;
      // Fastest in the middle and slowest at the ends: with stepMax 0.05 it moves 0.07 at 0 and
      // 0.045 at 0.5. The fixed 0.02 carries it over the limit; without it the arrow would creep
      // towards the end and never turn. The sign of step holds the direction.
      ArrowProgress += sign * ((1.0f - std::fabs(ArrowProgress)) * stepMax + std::fabs(step));
      if (ArrowProgress <= -1.0f) {
        ArrowProgress = -1.0f;
        step = -step;
      }
      if (ArrowProgress >= 1.0f) {
        ArrowProgress = 1.0f;
        step = -step;
      }
      if (AimDash) {
        auto& t = AimDash->transform();
        const glm::vec3 euler = t.LocalEulerAngles();
        t.SetLocalEulerAngles({euler.x, ArrowProgress * kArrowSwing + OriginAimDashRotationY, euler.z});
      }
    }
    co_await engine::NextFrame{};
  }
}

// Has to run before SetEyeViewStatus, which leaves the body's material alone while these lists are
// empty. Without a TransparentMaterial both lists hold the original.
void GameController::InitForEyeView() {
  PlayerModel* model = PlayerRef ? PlayerRef->PlayerModelRef : nullptr;
  if (!model || !model->BodyRenderer) return;
  OriginBodyMaterials = {model->BodyRenderer->material};
  EyeViewStatusMaterials = OriginBodyMaterials;
  if (TransparentMaterial) EyeViewStatusMaterials[0] = *TransparentMaterial;
}

void GameController::SetEyeViewStatus(bool enable) {
  PlayerModel* model = PlayerRef ? PlayerRef->PlayerModelRef : nullptr;
  if (!model) return;
  const auto& materials = enable ? EyeViewStatusMaterials : OriginBodyMaterials;
  if (model->BodyRenderer && !materials.empty()) model->BodyRenderer->material = materials[0];
  // Zero scale hides the head in the first-person view. Leaving the view sets the scale to 1, not
  // to a remembered value.
  if (model->HeadTransform) model->HeadTransform->transform().SetLocalScale(glm::vec3(enable ? 0.0f : 1.0f));
}
