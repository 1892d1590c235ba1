/*
 * Registers joints with the physics world and tracks the connected body through a shared pointer
 * cell.
 */
#include "engine/physics/joint.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::~Joint() {
  if (world_) world_->Unregister(*this);
}

void Joint::OnCreate() { engine().physics().Register(*this); }

void Joint::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

Rigidbody* Joint::connectedBody() const { return connected_ ? *connected_ : nullptr; }

void Joint::SetConnectedBody(Rigidbody* body) { connected_ = body ? body->life_ : nullptr; }

// No cell means the world; a cell holding null means the body is gone.
bool Joint::connectionLost() const { return connected_ && !*connected_; }

}  // namespace engine
