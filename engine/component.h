#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the virtuals below; see Engine::Tick
// for the order within a frame.
#include <cstdint>

#include "engine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  // Creation order among all components of the engine.
  uint64_t Sequence() const { return sequence_; }

  // Disabled components get no start, update or late update; their routines keep running.
  bool enabled = true;
  bool IsActiveAndEnabled() const;

  // Start and update run by this priority (smaller first), then by creation order. Fixed per class.
  virtual int ExecutionOrder() const { return 0; }

  // Once, when the component exists on an active object (after the scene or prefab that made it is built).
  virtual void OnCreate() {}
  // Once, before the first update, after everything created in the same load has been created.
  virtual void Start() {}
  // The base versions only note that the class has none, so the engine calls them once; an override never
  // calls them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  // When the component or its object is destroyed (deferred to the end of the frame), or the engine shuts down.
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  // Starts a routine owned by this component: it runs at once up to its first wait, then from the frames
  // after. It stops when the component is destroyed or its object deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;
  int order_ = 0;
  bool created_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;  // Destroy was called; gone at the end of the frame
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
};

}  // namespace engine
