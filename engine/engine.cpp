#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/animation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

// Execution order: per-class priority, then creation order.
bool Engine::ComesBefore(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

bool Engine::Doomed(const Component& c) { return c.destroyed_ || c.destroyQueued_ || c.gameObject().IsDestroying(); }

bool Engine::Runs(const Component& c) {
  return c.started_ && c.enabled && !Doomed(c) && c.gameObject().ActiveInHierarchy();
}


Engine::Engine(Options options)
    : random_(options.seed),
      prefs_(options.prefs ? std::move(options.prefs) : Prefs::InMemory()),
      physics_(std::make_unique<PhysicsWorld>()),
      animation_(std::make_unique<AnimationSystem>()),
      ui_(std::make_unique<ui::UiSystem>(*this)) {
  if (g_current) throw std::logic_error("Engine: only one engine may run at a time");
  resources_.SetRoot(options.resourceRoot);
  input_.SetPointerOverUITest([this](glm::vec2 p) { return ui_->IsOverUI(p); });
  g_current = this;
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Roots in creation order; each takes its subtree and its components' destroy callbacks with it.
  while (!creationOrder_.empty()) {
    GameObject* root = creationOrder_.front();
    while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
    DestroyNow(*root);
  }
  ui_.reset();
  animation_.reset();
  physics_.reset();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("Engine: no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// One frame. The whole order lives here:
//  1. input for this frame is already in `input_` (the backend reported it); the UI canvas sees presses;
//  2. time: unscaled step (capped), scaled step = unscaled x time scale; a set clock moves along;
//  3. fixed steps: scaled time accumulates and physics steps in fixedDeltaTime slices, its callbacks after each;
//  4. start callbacks of components not yet started, by execution order;
//  5. update callbacks, by execution order;
//  6. routines resume (game-time waits on the scaled step, real-time waits on the unscaled one);
//     animation advances and fires its events; tweens advance;
//  7. late update callbacks;
//  8. deferred destroys, then a pending scene load.
// The backend draws after Tick returns.
void Engine::Tick(float realDeltaSeconds) {
  ui_->ProcessInput(input_);

  time_.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * std::max(0.0f, time_.timeScale);
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
  if (advanceClockWithFrames) clock_.Advance(time_.unscaledDeltaTime);

  fixedAccumulator_ += time_.deltaTime;
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    physics_->Step(time_.fixedDeltaTime);
  }

  starting_.swap(pendingStart_);
  std::sort(starting_.begin(), starting_.end(), ComesBefore);
  for (Component* c : starting_) {
    if (c->started_ || c->destroyed_) continue;
    // Disabled, inactive or waiting for its destroy (which may yet be left by a move to another parent).
    if (!c->enabled || Doomed(*c) || !c->gameObject().ActiveInHierarchy()) {
      pendingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  starting_.clear();

  snapshot_.assign(ordered_.begin(), ordered_.end());
  for (Component* c : snapshot_)
    if (!c->noUpdate_ && Runs(*c)) c->Update();

  AdvanceRoutines();
  animation_->Advance(time_.deltaTime);
  tweens_.Advance(time_.deltaTime);

  snapshot_.assign(ordered_.begin(), ordered_.end());
  for (Component* c : snapshot_)
    if (!c->noLateUpdate_ && Runs(*c)) c->LateUpdate();

  FlushDestroys();
  LoadPendingScene();
  input_.BeginFrame();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  const ObjectId id = nextObjectId_++;
  auto object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& ref = *object;
  objects_.emplace(id, std::move(object));
  creationOrder_.push_back(&ref);
  ++objectGeneration_;
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

void Engine::EndBuild() {
  if (building_ == 0) throw std::logic_error("Engine: EndBuild without BeginBuild");
  if (--building_ > 0) return;
  // Index walk: a create callback may add components, which are created at once now.
  for (size_t i = 0; i < pendingCreate_.size(); ++i) {
    Component* c = pendingCreate_[i];
    if (!c->destroyed_ && !c->created_ && c->gameObject().ActiveInHierarchy()) CreateComponent(*c);
  }
  pendingCreate_.clear();
}

GameObject* Engine::Find(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* Engine::FindByName(std::string_view name) const {
  for (GameObject* o : creationOrder_)
    if (o->name == name && !o->IsDestroying() && o->ActiveInHierarchy()) return o;
  return nullptr;
}

void Engine::Destroy(GameObject& object) {
  if (object.IsDestroying()) return;
  // Only the root is marked: IsDestroying() looks up the chain, and the flush takes the subtree as it is then.
  object.destroying_ = true;
  destroyQueue_.push_back(object.Id());
}

void Engine::Destroy(Component& component) {
  if (component.destroyQueued_ || component.destroyed_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component.gameObject().Id(), &component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
  root->keepOnLoad_ = true;
}

void Engine::RegisterComponent(Component& c) {
  c.sequence_ = nextSequence_++;
  c.order_ = c.ExecutionOrder();
  auto at = std::upper_bound(ordered_.begin(), ordered_.end(), &c, ComesBefore);
  ordered_.insert(at, &c);
  if (!c.gameObject().ActiveInHierarchy()) return;
  if (building_ > 0)
    pendingCreate_.push_back(&c);
  else
    CreateComponent(c);
}

void Engine::CreateComponent(Component& c) {
  c.created_ = true;
  pendingStart_.push_back(&c);
  c.OnCreate();
}

void Engine::ActivateSubtree(GameObject& object) {
  // Index walks: a create callback may add components or children (created as they are added) and may
  // deactivate the object again.
  for (size_t i = 0; i < object.components_.size() && object.ActiveInHierarchy(); ++i) {
    Component& c = *object.components_[i];
    if (c.created_ || c.destroyed_) continue;
    if (building_ > 0)
      pendingCreate_.push_back(&c);
    else
      CreateComponent(c);
  }
  const std::vector<Transform*>& children = object.transform().Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (GameObject& child = children[i]->gameObject(); child.ActiveInHierarchy()) ActivateSubtree(child);
}

void Engine::DeactivateSubtree(GameObject& object) {
  for (const auto& c : object.Components()) StopRoutines(*c);
  for (Transform* child : object.transform().Children()) DeactivateSubtree(child->gameObject());
}

void Engine::FlushDestroys() {
  // Destroy callbacks may queue more destroys of either kind: they go in this same flush.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    FlushComponentDestroys();
    // Index walk: destroy callbacks may queue more objects.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
      if (GameObject* o = Find(destroyQueue_[i])) DestroyNow(*o);
    destroyQueue_.clear();
  }
}

void Engine::FlushComponentDestroys() {
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component* const component = componentDestroyQueue_[i].second;
    GameObject* owner = Find(componentDestroyQueue_[i].first);
    if (!owner) continue;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it == list.end() || component->destroyed_) continue;
    component->destroyed_ = true;
    StopRoutines(*component);
    if (component->created_) component->OnDestroy();
    std::erase(ordered_, component);
    std::erase(pendingStart_, component);
    std::erase(pendingCreate_, component);
    list.erase(std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; }));
  }
  componentDestroyQueue_.clear();
}

void Engine::DestroyNow(GameObject& object) {
  ++destroyingNow_;
  struct Done {
    int& depth;
    ~Done() { --depth; }
  } done{destroyingNow_};
  // Destroy callbacks may add components or children to the subtree: walk it again until a pass finds
  // nothing new, so that nothing is freed with a live component or a dangling parent.
  std::vector<GameObject*> subtree;
  for (bool found = true; found;) {
    found = false;
    subtree.assign(1, &object);
    for (size_t i = 0; i < subtree.size(); ++i) {
      subtree[i]->destroying_ = true;
      for (Transform* child : subtree[i]->transform().Children()) subtree.push_back(&child->gameObject());
    }
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.destroyed_) continue;
        found = true;
        c.destroyed_ = true;
        StopRoutines(c);
        if (c.created_) c.OnDestroy();
      }
  }
  for (GameObject* o : subtree) tweens_.ForgetObject(o->Id());
  auto gone = [](const Component* c) { return c->destroyed_; };
  std::erase_if(ordered_, gone);
  std::erase_if(pendingStart_, gone);
  std::erase_if(pendingCreate_, gone);
  std::erase_if(componentDestroyQueue_, [&](const auto& entry) { return entry.second->destroyed_; });
  if (object.transform().Parent()) object.transform().SetParent(nullptr, false);
  // Only this subtree: other objects waiting for their own destroy stay listed.
  std::vector<GameObject*> sorted = subtree;
  std::sort(sorted.begin(), sorted.end());
  std::erase_if(creationOrder_, [&](GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o); });
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase((*it)->Id());
  ++objectGeneration_;
}

void Engine::LoadPendingScene() {
  if (!scenes_.pending_) return;
  const std::string name = std::move(*scenes_.pending_);
  scenes_.pending_.reset();
  std::vector<ObjectId> roots;
  for (GameObject* o : creationOrder_)
    if (!o->transform().Parent() && !o->keepOnLoad_) roots.push_back(o->Id());
  for (ObjectId id : roots)
    if (GameObject* o = Find(id)) DestroyNow(*o);
  FlushDestroys();
  scenes_.active_ = name;
  BeginBuild();
  scenes_.builders_.at(name)(*this);
  EndBuild();
  ++scenes_.loads_;
}

size_t Engine::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) {
    return static_cast<bool>(s.handle);
  }));
}

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = nextRoutineId_++;
  if (owner.destroyed_ || !owner.gameObject().ActiveInHierarchy()) {
    handle.destroy();
    return 0;
  }
  routines_.push_back({id, &owner, handle, time_.frameCount, 0.0});
  ResumeRoutine(routines_.size() - 1);
  return id;
}

void Engine::ResumeRoutine(size_t index) {
  const RoutineId id = routines_[index].id;
  Routine::Handle handle = routines_[index].handle;
  running_.push_back(id);
  handle.resume();
  running_.pop_back();
  // The routine may have started others (routines_ may have grown) or stopped itself.
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineSlot& s) { return s.id == id; });
  const bool stopped = it == routines_.end() || !it->handle;
  if (handle.done() || stopped) {
    std::exception_ptr error = handle.promise().error;
    handle.destroy();
    if (it != routines_.end()) it->handle = {};
    if (error) std::rethrow_exception(error);
    return;
  }
  it->suspendedFrame = time_.frameCount;
  it->elapsed = 0.0;
}

bool Engine::IsRunning(RoutineId id) const { return std::find(running_.begin(), running_.end(), id) != running_.end(); }

void Engine::StopRoutine(RoutineId id) {
  for (RoutineSlot& s : routines_)
    if (s.id == id && s.handle) {
      // A routine stopped while it runs (by itself, or by one it started) is destroyed by ResumeRoutine
      // once it suspends.
      if (!IsRunning(s.id)) s.handle.destroy();
      s.handle = {};
    }
}

void Engine::StopRoutines(const Component& owner) {
  for (RoutineSlot& s : routines_)
    if (s.owner == &owner && s.handle) StopRoutine(s.id);
}

void Engine::AdvanceRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& s = routines_[i];
    if (!s.handle || s.suspendedFrame >= time_.frameCount || Doomed(*s.owner)) continue;
    const auto& promise = s.handle.promise();
    bool ready = true;
    if (promise.wait == WaitKind::GameSeconds) {
      s.elapsed += time_.deltaTime;
      ready = s.elapsed + 1e-6 >= promise.waitSeconds;
    } else if (promise.wait == WaitKind::RealSeconds) {
      s.elapsed += time_.unscaledDeltaTime;
      ready = s.elapsed + 1e-6 >= promise.waitSeconds;
    }
    if (ready) ResumeRoutine(i);
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

}  // namespace engine
