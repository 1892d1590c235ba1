/*
 * Builds clips from keys and events, and samples them onto transforms. The key methods check the
 * time, find or create the bone's track and insert in time order; BoneTrack::Apply later finds the
 * two keys around a time and blends them. That search relies on the keys being sorted with no two
 * at the same time, which InsertKey ensures.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/transform.h"

namespace engine {
namespace {

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
  auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  // Only an exactly equal time replaces a key; a nearly equal one is inserted beside it.
  if (at != keys.end() && at->time == time)
    at->value = value;
  else
    keys.insert(at, Key{time, value});
}

// The two keys around `time` and how far between them it lies.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b, float& f) {
  // Finds the first key strictly later than `time`, so a time exactly on a key takes that key as
  // `a` with f = 0. The keys must not be empty, since front() and back() are read below.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) {
    a = b = &keys.front();
    f = 0.0f;
  } else if (next == keys.end()) {
    a = b = &keys.back();
    f = 0.0f;
  } else {
    a = &*(next - 1);
    b = &*next;
    // Keys at 1 s and 3 s sampled at 1.5 s give 0.25. The divisor is never zero because key times
    // differ.
    f = (time - a->time) / (b->time - a->time);
  }
}

glm::vec3 Sample(const std::vector<Vec3Key>& keys, float time) {
  const Vec3Key *a, *b;
  float f;
  Bracket(keys, time, a, b, f);
  return a->value + (b->value - a->value) * f;
}

glm::quat Sample(const std::vector<QuatKey>& keys, float time) {
  const QuatKey *a, *b;
  float f;
  Bracket(keys, time, a, b, f);
  return f == 0.0f ? a->value : glm::slerp(a->value, b->value, f);  // glm's slerp takes the short way
}

}  // namespace

void BoneTrack::Apply(float time, Transform& target) const {
  // An empty channel is skipped because Bracket needs at least one key.
  if (!position.empty()) target.SetLocalPosition(Sample(position, time));
  if (!rotation.empty()) target.SetLocalRotation(Sample(rotation, time));
  if (!scale.empty()) target.SetLocalScale(Sample(scale, time));
}

AnimationClip::AnimationClip(std::string name, float durationSeconds, bool loop)
    : name_(std::move(name)), duration_(durationSeconds), loop_(loop) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(durationSeconds >= 0.0f)) throw std::invalid_argument("AnimationClip " + name_ + ": negative duration");
}

void AnimationClip::CheckTime(float time, const char* what) const {
  if (!(time >= 0.0f && time <= duration_))
    throw std::invalid_argument("AnimationClip " + name_ + ": " + what + " at " + std::to_string(time) +
                                " s is outside 0 to " + std::to_string(duration_) + " s");
}

// The returned reference lasts only until another track is added, so callers use it at once.
BoneTrack& AnimationClip::Track(std::string_view bone) {
  for (auto& t : tracks_)
    if (t.bone == bone) return t;
  tracks_.push_back({std::string(bone), {}, {}, {}});
  return tracks_.back();
}

AnimationClip& AnimationClip::PositionKey(std::string_view bone, float time, glm::vec3 localPosition) {
  // Checked before Track, so a refused key leaves no empty track behind.
  CheckTime(time, "key");
  InsertKey(Track(bone).position, time, localPosition);
  return *this;
}

AnimationClip& AnimationClip::RotationKey(std::string_view bone, float time, glm::quat localRotation) {
  CheckTime(time, "key");
  // slerp expects unit quaternions, so the rotation is normalised on entry.
  InsertKey(Track(bone).rotation, time, glm::normalize(localRotation));
  return *this;
}

AnimationClip& AnimationClip::EulerKey(std::string_view bone, float time, glm::vec3 localDegrees) {
  return RotationKey(bone, time, Euler(localDegrees));
}

AnimationClip& AnimationClip::ScaleKey(std::string_view bone, float time, glm::vec3 localScale) {
  CheckTime(time, "key");
  InsertKey(Track(bone).scale, time, localScale);
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
  CheckTime(time, "event");
  // upper_bound places the event after those at the same time, which keeps their order of adding.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, ClipEvent{time, std::move(name)});
  return *this;
}

}  // namespace engine
