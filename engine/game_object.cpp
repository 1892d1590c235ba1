/*
 * Keeps each object's cached activeInHierarchy_ equal to its own flag combined with its parent's
 * cached one, and tells the engine when a whole subtree turns on or off. Flags are refreshed
 * through the subtree before the engine is called, so it finds them up to date.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, ObjectId id, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsDestroying() const {
  if (destroying_) return true;
  // Only a destroy still queued marks an ancestor alone; the engine's own destroy marks every object.
  if (!engine_->HasQueuedDestroys()) return false;
  for (const Transform* t = transform_.Parent(); t; t = t->Parent())
    if (t->gameObject().destroying_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Taken before the flag changes: under an inactive parent it is false both before and after, so
  // the engine is not called.
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  ActivationChanged(wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  // The children's flags follow from this one alone: unchanged here, unchanged below.
  activeInHierarchy_ = active;
  for (Transform* child : transform_.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ActivationChanged(bool wasActive) {
  RefreshActiveInHierarchy();
  // An object being destroyed still gets fresh flags, but the engine is not told.
  if (destroying_) return;
  const bool isActive = activeInHierarchy_;
  if (isActive && !wasActive) engine_->ActivateSubtree(*this);
  if (!isActive && wasActive) engine_->DeactivateSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before the engine sees the component.
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_->RegisterComponent(c);
}

}  // namespace engine
