/*
 * Reaches the object and engine through owner_, which is still null during construction, so these
 * helpers cannot be used in a constructor.
 */
#include "engine/component.h"

#include "engine/engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

// A component only queued for destruction still counts as active.
bool Component::IsActiveAndEnabled() const { return enabled && !destroyed_ && owner_->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllRoutines() { engine().StopRoutines(*this); }

}  // namespace engine
