#pragma once
// The engine: owns every object, runs the frame (Tick) and holds the services components use.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

class PhysicsWorld;
class AnimationSystem;
namespace ui {
class UiSystem;
}

class Engine {
 public:
  struct Options {
    std::unique_ptr<Prefs> prefs;  // in memory when null
    uint64_t seed = 1;
    std::filesystem::path resourceRoot;
  };
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; there is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }
  Tweens& tweens() { return tweens_; }
  Screen& screen() { return screen_; }
  PhysicsWorld& physics() { return *physics_; }
  AnimationSystem& animation() { return *animation_; }
  ui::UiSystem& ui() { return *ui_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Objects made between BeginBuild and EndBuild get their create callbacks at EndBuild, in creation order,
  // so a builder can set every field first. Scene loads build this way; nesting is allowed.
  void BeginBuild() { ++building_; }
  void EndBuild();
  // Runs a prefab (a function that builds a fresh subtree) as one build.
  template <class Prefab>
  auto& Instantiate(Prefab&& prefab) {
    BeginBuild();
    auto& made = prefab(*this);
    EndBuild();
    return made;
  }

  GameObject* Find(ObjectId id) const;
  // The first active object with this name, in creation order.
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (auto* c : ordered_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->gameObject().ActiveInHierarchy()) return t;
    return nullptr;
  }

  // Deferred to the end of the frame; children (as they are then) go with their parent. From the call on
  // the object or component gets no start, update or late update, and its routines and tweens stand still.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps a root object (and its subtree) across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // An object may be marked for its destroy through an ancestor alone: one is queued, or one is being
  // destroyed now (its callbacks may add children).
  bool HasQueuedDestroys() const { return !destroyQueue_.empty() || destroyingNow_ > 0; }

  // One frame; `realDeltaSeconds` is the measured frame time (headless: exactly 1/60).
  void Tick(float realDeltaSeconds);
  // A set clock moves with the unscaled time of every frame (headless runs and tests).
  bool advanceClockWithFrames = true;

  size_t ObjectCount() const { return objects_.size(); }
  const std::vector<GameObject*>& ObjectsInCreationOrder() const { return creationOrder_; }
  // Goes up whenever an object is made or freed.
  uint64_t ObjectGeneration() const { return objectGeneration_; }
  size_t RoutineCount() const;
  const std::vector<Component*>& OrderedComponents() const { return ordered_; }

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineSlot {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    int64_t suspendedFrame = 0;
    double elapsed = 0.0;
  };

  void CreateComponent(Component& c);
  void RegisterComponent(Component& c);
  void ActivateSubtree(GameObject& object);
  void DeactivateSubtree(GameObject& object);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  void ResumeRoutine(size_t index);
  void AdvanceRoutines();
  void FlushDestroys();
  void FlushComponentDestroys();
  void DestroyNow(GameObject& object);
  void LoadPendingScene();
  static bool ComesBefore(const Component* a, const Component* b);
  // Destroy was called on it or its object: it gets no more callbacks, routine steps or tween steps.
  static bool Doomed(const Component& c);
  static bool Runs(const Component& c);
  bool IsRunning(RoutineId id) const;

  Time time_;
  Input input_;
  Random random_;
  Clock clock_;
  std::unique_ptr<Prefs> prefs_;
  Resources resources_;
  SceneManager scenes_;
  Tweens tweens_;
  Screen screen_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<ui::UiSystem> ui_;

  std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> creationOrder_;
  ObjectId nextObjectId_ = 1;
  uint64_t objectGeneration_ = 0;
  uint64_t nextSequence_ = 1;
  int building_ = 0;
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> ordered_;  // by (order, sequence)
  std::vector<Component*> snapshot_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> starting_;
  double fixedAccumulator_ = 0.0;
  std::vector<RoutineId> running_;  // routines resumed and not yet suspended, innermost last
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::pair<ObjectId, Component*>> componentDestroyQueue_;
  std::vector<RoutineSlot> routines_;
  RoutineId nextRoutineId_ = 1;
  bool walkingRoutines_ = false;
  bool shuttingDown_ = false;
  int destroyingNow_ = 0;
};

}  // namespace engine
