// The dart's flight along the throw path, its landing on the desk (or on another dart) and its shock wave.
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "actors/audio_manager.h"
#include "actors/dart.h"
#include "core/coroutine_helper.h"
#include "engine/effects/particle_effect.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Spline parameter searched per evaluation: a frame evaluates the path at most about a thousand times.
constexpr float kProgressStep = 0.001f;
// The landing push: along the direction of travel and down, newtons before the time-scale division.
constexpr float kPushAlong = 1024.0f * 2.0f;
constexpr float kPushDown = 1024.0f;
// The stiff drives of the stacking challenge.
constexpr engine::JointDrive kHardDrive{1024.0f, 0.0f};
// Half the height of the vertical capsule the shock wave sweeps, and the height of its effect.
constexpr float kWaveHalfHeight = 4.0f;
constexpr float kWaveEffectHeight = 0.05f;
constexpr float kFireStopDelay = 1.0f;

}  // namespace

void Dart::Throw(const engine::Spline& throwPath, std::function<void()> onThrowFinish, bool standOnDesk) {
  StandOnDesk = standOnDesk;
  releasePoint_ = transform().Position();
  onThrowFinish_ = std::move(onThrowFinish);
  std::function<void()> endStep;
  if (standOnDesk) {
    endStep = [this] { OnLand(); };
  } else {
    endStep = [this] {
      if (auto finish = std::exchange(onThrowFinish_, nullptr)) finish();
    };
    SetFallStatus();
  }
  // The path is copied: the thrower redraws its own path for the next aim while this dart may still fly.
  StartRoutine(MoveByPath(throwPath, std::move(endStep)));
}

engine::Routine Dart::MoveByPath(engine::Spline path, std::function<void()> endStep) {
  float progress = 0.0f;
  glm::vec3 lastPoint = transform().Position();
  const glm::vec3 startEuler = transform().EulerAnglesWorld();
  const float startPitch = startEuler.x;
  const float startRoll = startEuler.z;
  const auto setAttitude = [&](float pitch, float roll) {
    if (!StandOnDesk) return;  // a falling dart tumbles freely
    const float yaw = transform().EulerAnglesWorld().y;
    transform().SetEulerAngles({pitch, yaw, roll});
  };

  while (progress < 1.0f) {
    const float stepLength = engine().time().deltaTime * Speed * (1.0f + 0.5f * progress);
    while (true) {
      const glm::vec3 point = path.Evaluate(progress);
      if (glm::distance(point, lastPoint) >= stepLength) {
        transform().SetPosition(point);
        lastPoint = point;
        setAttitude(startPitch * (1.0f - progress), startRoll * (1.0f - progress));
        break;
      }
      progress += kProgressStep;
      if (progress >= 1.0f) {
        transform().SetPosition(path.Evaluate(1.0f));
        setAttitude(0.0f, 0.0f);
        break;
      }
    }
    co_await engine::NextFrame{};
  }

  Used = true;
  endStep();
  StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(kFireStopDelay, [this] {
    if (FireVFX) FireVFX->Stop();
  }));
  if (StandOnDesk && !DartConnectTo && !MarkAdderRef) Wave();
}

void Dart::OnLand() {
  glm::vec3 travel = transform().Position() - releasePoint_;
  travel.y = 0.0f;
  const float length = glm::length(travel);
  travel = length > 1e-6f ? travel / length : glm::vec3(0.0f);

  if (SwingJoint) SwingJoint->SetActive(true);
  if (HardDartMode) {
    if (auto* joint = SwingJoint ? SwingJoint->GetComponent<engine::ConfigurableJoint>() : nullptr) {
      joint->xDrive = joint->yDrive = joint->zDrive = kHardDrive;
      joint->angularXDrive = joint->angularYZDrive = kHardDrive;
    }
    if (DartConnectTo)
      if (engine::Rigidbody* lowerTip = DartConnectTo->TopRigidbody()) lowerTip->isKinematic = true;
  }

  engine::Rigidbody* tip = TopRigidbody();
  if (tip) tip->isKinematic = false;
  const glm::vec3 push = travel * kPushAlong - kUp * kPushDown;
  if (engine().time().timeScale > 0.0f)
    Push(push);
  else
    StartRoutine(PushWhenRunning(push));

  if (DartConnectTo) {
    if (DartConnectTo->CrownRef) DartConnectTo->CrownRef->SetActive(false);
    DartConnectTo->DartConnectBy = this;
    if (engine::Rigidbody* tail = BottomRigidbody()) {
      tail->isKinematic = false;
      auto& joint = BottomRef->AddComponent<engine::FixedJoint>();
      joint.SetConnectedBody(DartConnectTo->TopRigidbody());
    }
  }

  if (auto finish = std::exchange(onThrowFinish_, nullptr)) finish();
  if (AudioManager::Instance) AudioManager::Instance->OnDartHitDesk();
}

void Dart::Push(glm::vec3 force) {
  if (FallDart) return;
  if (engine::Rigidbody* tip = TopRigidbody()) tip->AddForce(force / engine().time().timeScale);
}

engine::Routine Dart::PushWhenRunning(glm::vec3 force) {
  // Landed in the frame the game paused: the swing starts when the game runs again, as it would have.
  while (engine().time().timeScale <= 0.0f) co_await engine::NextFrame{};
  Push(force);
}

void Dart::Wave() {
  const glm::vec3 here = transform().Position();
  if (DartType >= 0 && static_cast<size_t>(DartType) < WaveVFXs.size() && WaveVFXs[static_cast<size_t>(DartType)]) {
    engine::GameObject& effect = engine().Instantiate(WaveVFXs[static_cast<size_t>(DartType)]);
    effect.transform().SetLocalScale(glm::vec3(WaveScope * 0.5f));
    effect.transform().SetPosition({here.x, kWaveEffectHeight, here.z});
  }

  const glm::vec3 half{0.0f, kWaveHalfHeight, 0.0f};
  // The first opposing dart found goes; the loop ends before the knock-away's handlers query again.
  for (engine::Collider* collider : engine().physics().OverlapCapsule(
           here + half, here - half, WaveScope * 0.5f, engine::LayerMask::Bit(engine::LayerMask::kDart))) {
    Dart* other = collider->gameObject().GetComponent<Dart>();
    if (!other || other == this || other->FallDart || other->DartConnectBy || other->DartType == DartType) continue;
    const glm::vec3 away = other->transform().Position() - here;
    const float distance = glm::length(away);
    other->BlowAway(distance > 1e-6f ? away / distance : glm::vec3(0.0f, 0.0f, -1.0f));
    break;
  }
}
