/*
 * Turns elapsed seconds into clip time, event callbacks and bone poses. Advance drives a step:
 * Resolve turns names into indices, Enter and AdvanceTime move current_ and time_, Fire picks the
 * clip events passed, Raise hands each to the subscribers, and ApplyPose writes the bones last. A
 * false from Raise travels up through Fire, Enter and AdvanceTime and ends the step before a pose
 * is written. Adding a state or transition clears resolved_, so the next step rebuilds the index
 * tables.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/animation_system.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Clip times within this of an event count as reaching it, so that steps of 1/144 s summed in floating
// point still reach an event at 0.5 s on the 72nd step.
constexpr double kTimeEpsilon = 1e-6;
// Changes of state one step may make through clips that end at once (zero-length clips in a cycle).
constexpr int kMaxHopsPerStep = 16;

// CurrentState returns a reference, so the case without states needs a string that outlives the
// call.
const std::string kNoState;

// Depth first, parent before children: the first match wins. An object being destroyed cannot
// match, but its children are still searched.
GameObject* FindBone(GameObject& object, std::string_view name) {
  if (object.name == name && !object.IsDestroying()) return &object;
  for (Transform* child : object.transform().Children())
    if (GameObject* found = FindBone(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

AnimatorState& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, std::string next) {
  if (StateIndex(name) >= 0) throw std::invalid_argument("Animator: a second state named " + name);
  states_.push_back({std::move(name), std::move(clip), 1.0f, std::move(next)});
  resolved_ = false;
  // Points into the states_ vector, so a later AddState may leave it dangling: set the speed
  // before adding another state.
  return states_.back();
}

// State names are not checked here, so transitions may be added before their states; Resolve
// throws if one is still unknown.
void Animator::AddTransition(AnimatorTransition transition) {
  TriggerIndex(transition.trigger);
  transitionDefs_.push_back(std::move(transition));
  resolved_ = false;
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Adds an unknown name, unset. Triggers are never removed, so an index stays good once a
// transition holds it.
int Animator::TriggerIndex(std::string_view name) {
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i].name == name) return static_cast<int>(i);
  triggers_.push_back({std::string(name), false});
  return static_cast<int>(triggers_.size() - 1);
}

// Names become indices once, so a step compares no strings.
void Animator::Resolve() {
  if (resolved_) return;
  auto index = [this](const std::string& name, const char* role) {
    const int i = StateIndex(name);
    if (i < 0)
      throw std::logic_error("Animator on " + gameObject().name + ": " + role + " names no state: " + name);
    return i;
  };
  // Cleared first because an earlier attempt may have thrown halfway; resolved_ is set last, so
  // after a throw the next step tries again.
  transitions_.clear();
  for (const auto& def : transitionDefs_)
    transitions_.push_back({def.from.empty() ? -1 : index(def.from, "transition source"), TriggerIndex(def.trigger),
                            index(def.to, "transition target")});
  next_.clear();
  for (const auto& state : states_) next_.push_back(state.next.empty() ? -1 : index(state.next, "next state"));
  resolved_ = true;
}

void Animator::SetTrigger(std::string_view name) { triggers_[static_cast<size_t>(TriggerIndex(name))].set = true; }

void Animator::ResetTrigger(std::string_view name) {
  for (auto& t : triggers_)
    if (t.name == name) t.set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::any_of(triggers_.begin(), triggers_.end(), [name](const Trigger& t) { return t.set && t.name == name; });
}

void Animator::Play(std::string_view state) {
  const int i = StateIndex(state);
  if (i < 0) throw std::invalid_argument("Animator on " + gameObject().name + ": no state named " + std::string(state));
  // Only noted here; a second Play before the next step replaces the first.
  pendingPlay_ = i;
}

const std::string& Animator::CurrentState() const {
  return states_.empty() ? kNoState : states_[static_cast<size_t>(current_)].name;
}

void Animator::Subscribe(const Component& owner, EventHandler handler) {
  Unsubscribe(owner);
  subscribers_.push_back(
      std::make_unique<Subscriber>(Subscriber{&owner, owner.gameObject().Id(), std::move(handler), true}));
}

void Animator::Unsubscribe(const Component& owner) {
  for (auto& s : subscribers_)
    if (s->owner == &owner) s->live = false;
  // While Raise is walking the list, erasing would shift its indices and could free the handler
  // now running, so entries are only marked dead and Raise sweeps them later.
  if (raising_ == 0) std::erase_if(subscribers_, [](const auto& s) { return !s->live; });
}

// The owner may already be freed, so its pointer is only compared, never followed: the object is
// looked up by id, then searched for that component.
bool Animator::OwnerAlive(const Subscriber& s) const {
  const GameObject* object = engine().Find(s.object);
  if (!object) return false;
  const auto& list = object->Components();
  return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.get() == s.owner; });
}

void Animator::OnCreate() {
  engine().animation().Register(*this);
  registered_ = true;
}

void Animator::OnDestroy() {
  engine().animation().Unregister(*this);
  // AnimationSystem walks a copy of its list, so leaving the list alone would not stop a step
  // later in the same walk; this flag does.
  registered_ = false;
}

void Animator::Advance(float seconds) {
  if (states_.empty()) return;
  Resolve();
  if (!entered_) {
    // A Play before the first step starts there instead of in the first state.
    entered_ = true;
    const int first = pendingPlay_ >= 0 ? pendingPlay_ : current_;
    pendingPlay_ = -1;
    if (!Enter(first)) return;
  }
  int target = -1;
  if (pendingPlay_ >= 0) {
    target = pendingPlay_;
    // Cleared before Enter, whose events may call Play again; clearing afterwards would lose that
    // request. Triggers are not looked at in this branch and stay set.
    pendingPlay_ = -1;
  } else {
    for (const Transition& t : transitions_) {
      Trigger& trigger = triggers_[static_cast<size_t>(t.trigger)];
      if (trigger.set && (t.from < 0 || t.from == current_)) {
        // Only the chosen transition's trigger is used up. With two triggers set, the second stays
        // set and may move the state in the next step.
        trigger.set = false;
        target = t.to;
        break;
      }
    }
  }
  if (target >= 0 && !Enter(target)) return;
  if (!AdvanceTime(seconds)) return;
  ApplyPose();
}

bool Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0;
  finished_ = false;
  // Bound before the events fire, so a handler that ends the step still leaves bones_ matching the
  // new state's clip.
  Bind();
  // Starting from -1 lets an event at 0 through, since (0, 0] would leave it out.
  return Fire(-1.0, 0.0);
}

// `seconds` of game time; each state turns them into clip time at its own speed.
bool Animator::AdvanceTime(double seconds) {
  for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
    const AnimatorState& state = states_[static_cast<size_t>(current_)];
    const double speed = std::max(0.0f, state.speed);
    double clipSeconds = seconds * speed;
    if (!state.clip) {
      time_ += clipSeconds;
      return true;
    }
    const double duration = state.clip->duration();
    if (state.clip->loop()) {
      // A loop of no length would wrap forever below.
      if (duration <= 0.0) return true;
      // Each pass ends the step or wraps once; the engine caps a step, so the passes are few.
      while (true) {
        // With duration 1, time 0.75 and 0.5 to go, the first pass fires (0.75, 1], wraps with
        // 0.25 left and fires events at 0; the second fires (0, 0.25] and stops at 0.25.
        if (time_ + clipSeconds + kTimeEpsilon < duration) {
          if (!Fire(time_, time_ + clipSeconds)) return false;
          time_ += clipSeconds;
          return true;
        }
        if (!Fire(time_, duration)) return false;
        clipSeconds -= duration - time_;
        time_ = 0.0;
        if (!Fire(-1.0, 0.0)) return false;
        if (clipSeconds <= 0.0) return true;
      }
    }
    // A held clip must not pass its end again, or its last events would repeat.
    if (finished_) return true;
    const double end = time_ + clipSeconds;
    if (end + kTimeEpsilon < duration) {
      if (!Fire(time_, end)) return false;
      time_ = end;
      return true;
    }
    if (!Fire(time_, duration)) return false;
    time_ = duration;
    finished_ = true;
    const int next = next_[static_cast<size_t>(current_)];
    if (next < 0) return true;
    // The game time left over after the clip's end goes on in the next state.
    seconds = speed > 0.0 ? std::max(0.0, end - duration) / speed : 0.0;
    if (!Enter(next)) return false;
  }
  // Too many changes in one step: the time left is dropped and the current state carries on next
  // step.
  return true;
}

// Events in (after, upTo], both widened by the epsilon.
bool Animator::Fire(double after, double upTo) {
  const auto& clip = states_[static_cast<size_t>(current_)].clip;
  if (!clip) return true;
  for (const ClipEvent& e : clip->events()) {
    const double t = e.time;
    if (t <= after + kTimeEpsilon) continue;
    // Stopping here relies on the clip's events being sorted by time.
    if (t > upTo + kTimeEpsilon) break;
    if (!Raise(e.name)) return false;
  }
  return true;
}

bool Animator::Raise(const std::string& name) {
  ++raising_;
  // Subscribers added while raising wait for the next event; those removed are skipped.
  const size_t count = subscribers_.size();
  for (size_t i = 0; i < count; ++i) {
    Subscriber& s = *subscribers_[i];
    if (!s.live) continue;
    if (!OwnerAlive(s)) {
      s.live = false;
      continue;
    }
    if (s.handler) s.handler(name);
  }
  // Handlers can cause a nested Raise; only the outermost one may sweep, when no walk is left.
  if (--raising_ == 0) std::erase_if(subscribers_, [](const auto& s) { return !s->live; });
  return IsActiveAndEnabled();
}

// Keeps one id per track, so bones_ and the clip's tracks share an index. Ids, not pointers, let
// ApplyPose skip a bone destroyed since; one added later is found only when a state is next
// entered.
void Animator::Bind() {
  bones_.clear();
  const auto& clip = states_[static_cast<size_t>(current_)].clip;
  if (!clip) return;
  for (const BoneTrack& track : clip->tracks()) {
    GameObject* bone = FindBone(gameObject(), track.bone);
    bones_.push_back(bone ? bone->Id() : 0);
  }
}

void Animator::ApplyPose() {
  const auto& clip = states_[static_cast<size_t>(current_)].clip;
  if (!clip) return;
  const float t = static_cast<float>(std::clamp(time_, 0.0, static_cast<double>(clip->duration())));
  const auto& tracks = clip->tracks();
  for (size_t i = 0; i < tracks.size() && i < bones_.size(); ++i)
    if (GameObject* bone = bones_[i] ? engine().Find(bones_[i]) : nullptr) tracks[i].Apply(t, bone->transform());
}

}  // namespace engine
