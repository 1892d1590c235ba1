// The dart's life outside its flight: naming, start, the body reshaped every frame, the skin pendant and the
// bounce on a trap.
#include "actors/dart.h"

#include <string>

#include "core/event_manager.h"
#include "core/message_system_events.h"
#include "engine/effects/line_renderer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/tube_renderer.h"

// Null when the part or its body is missing.
engine::Rigidbody* Dart::TopRigidbody() const { return TopRef ? TopRef->GetComponent<engine::Rigidbody>() : nullptr; }

engine::Rigidbody* Dart::BottomRigidbody() const {
  return BottomRef ? BottomRef->GetComponent<engine::Rigidbody>() : nullptr;
}

void Dart::OnCreate() {
  MessageSystemBehaviour::OnCreate();
  // The name takes the counter before it goes up, so the first dart of the process is "Dart-0".
  gameObject().name = "Dart-" + std::to_string(DartIndex);
  ++DartIndex;
}

void Dart::Start() {
  // Copies whole points, because UpdateBodyPath overwrites just the three positions and the top's
  // normal; whatever else a point holds keeps its template value.
  if (BodyPath) CurrentBodyPathPoints = BodyPath->Points();
  // Reads DartType once, so a later change does not recolour the dart. A type without a material
  // leaves the template's own in place.
  if (DartType >= 0 && static_cast<size_t>(DartType) < ModelMaterials.size())
    for (engine::MeshRenderer* renderer : ModelRenderers)
      if (renderer) renderer->material = ModelMaterials[static_cast<size_t>(DartType)];
  // Announces the dart by pointer. Its counterpart, UnregisterDart, is sent from SetFallStatus,
  // BeTakeAway and BlowAway when the dart leaves play.
  EventManager::Instance().Notify(MessageSystemEvents::Game::RegisterDart, EventMessage(this));
  if (BodyRenderer) {
    BodyRenderer->enabled = true;
    if (auto* mesh = BodyRenderer->gameObject().GetComponent<engine::MeshRenderer>()) mesh->visible = true;
  }
}

void Dart::LateUpdate() {
  UpdateBodyPath();
  UpdatePendantLine();
}

void Dart::UpdateBodyPath() {
  if (!BodyPath || !TopRef || !BottomRef) return;
  const glm::vec3 bottom = BottomRef->transform().Position();
  const glm::vec3 top = TopRef->transform().Position();
  const glm::vec3 middle = (bottom + top) * 0.5f;
  if (CenterRef) CenterRef->transform().SetPosition(middle);
  CurrentBodyPathPoints[0].position = bottom;
  CurrentBodyPathPoints[1].position = middle;
  CurrentBodyPathPoints[2].position = top;
  CurrentBodyPathPoints[2].normal = TopRef->transform().Forward();
  // Equal points leave the spline's version alone, so a dart at rest costs its tube no rebuild.
  BodyPath->SetPoints(CurrentBodyPathPoints);
}

void Dart::UpdatePendantLine() {
  // DropStandingParts nulls PendantLine once the dart is out of play, and SetSkin deactivates its
  // object when there is no skin; either one ends the updates here.
  if (!PendantLine || !PendantLine->gameObject().ActiveInHierarchy() || !Pendant || !TopRef) return;
  PendantLine->SetPosition(0, Pendant->transform().Position());
  PendantLine->SetPosition(1, TopRef->transform().Position());
}

// Can be called again to change skins: each child is switched on or off by its name, so the former
// charm goes as the new one appears. The pendant, the line and the knot are switched together.
void Dart::SetSkin(const std::optional<std::string>& currentSkin) {
  const bool show = currentSkin.has_value() && !currentSkin->empty();
  if (Pendant) {
    Pendant->SetActive(show);
    if (show)
      for (engine::Transform* child : Pendant->transform().Children())
        child->gameObject().SetActive(child->gameObject().name == *currentSkin);
  }
  if (PendantLine) PendantLine->gameObject().SetActive(show);
  if (PendantLineConnectPoint) PendantLineConnectPoint->SetActive(show);
}

void Dart::OnCollisionEnter(const engine::Collision& collision) {
  // Bounces only a dart that is out of play, once AddFallBody has given it the root body whose
  // velocity is set below.
  if (!FallDart || !FallDartRigidbody || !collision.gameObject || collision.gameObject->tag != "Trap") return;
  // Each horizontal component is -2 or 0: a bounce up and back off the trap, never forwards.
  const float a = static_cast<float>(engine().random().Range(-1, 1));
  const float b = static_cast<float>(engine().random().Range(-1, 1));
  // Replaces the velocity instead of adding to it, so the bounce does not depend on the speed of
  // the fall: a = -1 and b = 0 give (0, 4, -2).
  FallDartRigidbody->SetVelocity(glm::vec3(0.0f, 4.0f, 0.0f) + glm::vec3(0.0f, 0.0f, 1.0f) * (2.0f * a) +
                                 glm::vec3(1.0f, 0.0f, 0.0f) * (2.0f * b));
}
