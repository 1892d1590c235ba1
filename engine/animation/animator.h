#pragma once
// An animator per rig: a small graph of states, each playing a clip, moved along by named triggers. It poses
// bones found by name among its object's descendants (the object itself included) and raises the clips'
// events to its subscribers.
//
// One animation step (the engine's frame step 6, through AnimationSystem):
//  1. the first step enters the first state added;
//  2. at most one change of state: a pending Play, else the first transition (in the order added) whose
//     trigger is set and whose source is the current state or any state; the trigger is used up;
//  3. the state's time advances by the step; a non-looping clip that ends goes on to its next state with
//     the time left over, or holds its last pose;
//  4. the pose at the final time is written to the bones.
// An event fires exactly once, in the step in which the clip's time passes it: time in (before, after],
// and an event at 0 on entering the state (or on each wrap of a looping clip). A long step fires every
// event it passes, in order. Triggers set and Play called during a step (by an event's subscriber) count
// from the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  // None: a state that only holds the pose the bones have.
  std::shared_ptr<const AnimationClip> clip;
  // Clip seconds per second of game time; 0 freezes the state.
  float speed = 1.0f;
  // After a non-looping clip ends: the state to go to; empty holds the last pose.
  std::string next;
};

struct AnimatorTransition {
  // Empty: from any state, the target itself included (which restarts it).
  std::string from;
  std::string trigger;
  std::string to;
};

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const std::string&)>;

  // Steps with real time, not game time: keeps playing while the time scale is 0 (interface animations).
  bool unscaledTime = false;

  // The first state added is where the animator starts. Names are unique. `next`: where the clip goes
  // when it ends (empty holds its last pose; a looping clip never ends). Returns the state, to set its speed.
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, std::string next = {});
  void AddTransition(AnimatorTransition transition);

  // A set trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Goes to `state` at the next step, as a transition would (a restart when it is the current state).
  void Play(std::string_view state);

  // Before the first step: the state it will start in.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  // Clip seconds since the current state was entered (wrapped for a looping clip).
  float StateTime() const { return static_cast<float>(time_); }
  // True once a non-looping clip has reached its end and holds its last pose.
  bool StateFinished() const { return finished_; }

  // Calls `handler` with the name of every event the clips raise. One handler per owner (a second call
  // replaces the first); it goes when the owner unsubscribes or is destroyed.
  void Subscribe(const Component& owner, EventHandler handler);
  void Unsubscribe(const Component& owner);

  // One step of `seconds`; AnimationSystem calls it for every active animator.
  void Advance(float seconds);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;
  struct Trigger {
    std::string name;
    bool set = false;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int trigger = 0;
    int to = 0;
  };
  struct Subscriber {
    const Component* owner = nullptr;
    uint64_t object = 0;
    EventHandler handler;
    bool live = true;
  };

  void Resolve();
  int StateIndex(std::string_view name) const;
  int TriggerIndex(std::string_view name);
  // These return false when a subscriber switched the animator off: the step stops there.
  bool Enter(int state);
  bool AdvanceTime(double seconds);
  bool Fire(double after, double upTo);
  bool Raise(const std::string& name);
  void Bind();
  void ApplyPose();
  bool OwnerAlive(const Subscriber& s) const;

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitionDefs_;
  std::vector<Transition> transitions_;
  std::vector<int> next_;  // per state, -1: hold
  bool resolved_ = false;
  std::vector<Trigger> triggers_;
  // Boxed, so a subscriber may subscribe others while it is being called.
  std::vector<std::unique_ptr<Subscriber>> subscribers_;
  int raising_ = 0;
  std::vector<uint64_t> bones_;  // object id per track of the current clip, 0 when not found
  int current_ = 0;
  int pendingPlay_ = -1;
  bool entered_ = false;
  bool finished_ = false;
  bool registered_ = false;
  double time_ = 0.0;
};

}  // namespace engine
