// How a dart leaves play: falling past the desk at release, taken away by the booster, or blown away by a
// shock wave. Each drops the standing body's parts, hands the whole dart to one root body and unregisters it.
#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "core/event_manager.h"
#include "core/message_system_events.h"
#include "engine/effects/line_renderer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
// Radians per second at most about each axis.
constexpr float kFallSpin = 8.0f;
constexpr float kKnockSpin = 16.0f;

using Events = MessageSystemEvents::Game;

}  // namespace

void Dart::DropStandingParts() {
  for (engine::Rigidbody* body : {TopRigidbody(), BottomRigidbody()})
    if (body) engine().Destroy(*body);
  if (BodyCollider) engine().Destroy(*BodyCollider);
  BodyCollider = nullptr;
  if (PendantLine) engine().Destroy(*PendantLine);
  PendantLine = nullptr;
  // Its bodies are going: the joint would otherwise take hold of the root body that replaces them.
  if (SwingJoint) SwingJoint->SetActive(false);
}

engine::Rigidbody& Dart::AddFallBody(float spin) {
  FallDartRigidbody = &gameObject().AddComponent<engine::Rigidbody>();
  auto& random = engine().random();
  const float a = random.Range(-1.0f, 1.0f);
  const float b = random.Range(-1.0f, 1.0f);
  const float c = random.Range(-1.0f, 1.0f);
  FallDartRigidbody->SetAngularVelocity(glm::vec3(a, b, c) * spin);
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->isTrigger = false;
  return *FallDartRigidbody;
}

void Dart::SetFallStatus() {
  if (FallDart) return;
  FallDart = true;
  DropStandingParts();
  AddFallBody(kFallSpin);
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(this));
}

void Dart::KnockOff(glm::vec3 velocity, float spin) {
  if (MarkAdderRef) {
    MarkAdderRef->DartRef = nullptr;
    MarkAdderRef = nullptr;
  }
  transform().SetParent(nullptr, true);
  FallDart = true;
  if (BottomRef)
    if (auto* joint = BottomRef->GetComponent<engine::FixedJoint>()) engine().Destroy(*joint);
  if (DartConnectTo) {
    DartConnectTo->DartConnectBy = nullptr;
    DartConnectTo = nullptr;
  }
  DropStandingParts();
  AddFallBody(spin).SetVelocity(velocity);
}

// A dart leaves play once: a second knock on a dart already out finds nothing left to knock.
void Dart::BeTakeAway() {
  if (FallDart) return;
  KnockOff(kUp * 8.0f + kBack * 8.0f, kKnockSpin);
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(this));
}

void Dart::BlowAway(glm::vec3 dir) {
  if (FallDart) return;
  KnockOff(dir * 16.0f + kUp * 8.0f, kKnockSpin);
  EventManager::Instance().Notify(Events::UnregisterDart, EventMessage(this));
  EventManager::Instance().Notify(Events::BlowAway, EventMessage(this));
}
