/*
 * Each trigger handler checks for a dart and its own Used flag, then sets the flag before any
 * other work, so a second collider arriving before the object is gone changes nothing. Balloons
 * and coins also notify the event manager and, when one exists, the audio manager.
 */
#include "actors/scenery.h"

#include "actors/audio_manager.h"
#include "actors/dart.h"
#include "core/event_manager.h"
#include "core/event_message.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

void BurstAndDestroy(engine::Component& scenery, engine::GameObject* explosionVFX) {
  if (explosionVFX) {
    explosionVFX->SetActive(true);
    explosionVFX->transform().SetParent(nullptr, true);
  }
  scenery.engine().Destroy(scenery.gameObject());
}

static bool TaggedDart(engine::Collider& collider) { return collider.gameObject().tag == "Dart"; }

Dart* DartOf(engine::Collider& collider) {
  if (!TaggedDart(collider)) return nullptr;
  // The Dart component may sit on an ancestor of the collider's object, so the search climbs to
  // the root.
  for (engine::Transform* t = &collider.transform(); t; t = t->Parent())
    if (Dart* dart = t->gameObject().GetComponent<Dart>()) return dart;
  return nullptr;
}

void Balloon::OnTriggerEnter(engine::Collider& other) {
  if (!TaggedDart(other) || Used) return;
  Used = true;
  BurstAndDestroy(*this, ExplosionVFXRef);
  EventManager::Instance().Notify(MessageSystemEvents::Game::OnBalloonBomb);
  if (AudioManager::Instance) AudioManager::Instance->OnBalloonBomb();
}

void Roach::OnTriggerEnter(engine::Collider& other) {
  if (!TaggedDart(other) || Used) return;
  Used = true;
  BurstAndDestroy(*this, ExplosionVFXRef);
}

void Coin::OnTriggerEnter(engine::Collider& other) {
  const Dart* dart = DartOf(other);
  // Returning before Used is set leaves the coin collectable by a later trigger.
  if (!dart || Used || !dart->StandOnDesk) return;
  Used = true;
  // The message points at this coin, so it goes out before Destroy.
  EventManager::Instance().Notify(MessageSystemEvents::Game::OnGetRewardCoin, EventMessage(this));
  if (AudioManager::Instance) AudioManager::Instance->OnGetCoin();
  engine().Destroy(gameObject());
}
