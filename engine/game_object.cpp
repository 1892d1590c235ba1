#include "engine/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, ObjectId id, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

bool GameObject::IsDestroying() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (t->gameObject().destroying_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  ActivationChanged(wasActive);
}

void GameObject::ActivationChanged(bool wasActive) {
  if (destroying_) return;
  const bool isActive = ActiveInHierarchy();
  if (isActive && !wasActive) engine_->ActivateSubtree(*this);
  if (!isActive && wasActive) engine_->DeactivateSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_->RegisterComponent(c);
}

}  // namespace engine
