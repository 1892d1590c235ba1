#pragma once
// Scenery that a dart destroys: balloons burst (and count in the balloon challenge), roaches squash, coins are
// collected by a dart that stands on the desk. Each reacts once, to a collider of an object tagged "Dart".
#include "engine/component.h"
#include "engine/game_object.h"

class Dart;

// Activates the burst effect, detaches it so it outlives the object, and destroys the object.
void BurstAndDestroy(engine::Component& scenery, engine::GameObject* explosionVFX);
// The dart whose collider this is, or null when the collider's object is not tagged "Dart".
Dart* DartOf(engine::Collider& collider);

class Balloon : public engine::Component {
 public:
  engine::GameObject* ExplosionVFXRef = nullptr;
  bool Used = false;
  void OnTriggerEnter(engine::Collider& other) override;
};

class Roach : public engine::Component {
 public:
  engine::GameObject* ExplosionVFXRef = nullptr;
  bool Used = false;
  void OnTriggerEnter(engine::Collider& other) override;
};

class Coin : public engine::Component {
 public:
  // Coins this object is worth.
  int Count = 10;
  bool Used = false;
  void OnTriggerEnter(engine::Collider& other) override;
};
