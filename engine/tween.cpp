/*
 * Runs timed changes of poses and values: a factory call stores a record, chained setters fill it
 * in by id, and the per-frame step applies it until its duration is reached. Pose tweens read
 * their start value only once their delay is over, so they set out from wherever the object is by
 * then. Callbacks may add or cancel tweens during the step, so additions wait in a second list and
 * cancelled records are merely flagged until the step ends. Lookups and bulk operations therefore
 * cover both lists.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Frame steps are floats: a tween that is due within this much counts as due.
constexpr double kTimeEpsilon = 1e-6;

// Four arcs of one parabola, shifted so that they meet at height 1. For t = 0.5 the second arc
// applies: t becomes about -0.045, and 7.5625 * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots on purpose: t = 0.5 already gives about 1.088, and the curve comes back to 1 at
      // the end. Code fed by it must accept values beyond the target.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InOutBack: {
      constexpr float c2 = 1.70158f * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InOutElastic: {
      // The formula leaves a small residue at both ends, so these are returned exactly.
      if (t == 0 || t == 1) return t;
      constexpr float c5 = (2 * kPi) / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InOutBounce:
      // The first half is the bounce flipped and squeezed into 0..0.5, the second the plain bounce
      // in 0.5..1.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

// Like the other setters, looks the record up by id each time, since a growing vector may move it.
// Once the tween has finished or been cancelled the call does nothing.
TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto* t = tweens_->Find(id_)) t->ease = ease;
  return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto* t = tweens_->Find(id_)) t->delay = seconds;
  return *this;
}
TweenRef& TweenRef::SetSpeed(float unitsPerSecond) {
  if (auto* t = tweens_->Find(id_)) t->speed = unitsPerSecond;
  return *this;
}
TweenRef& TweenRef::OnFloat(std::function<void(float)> f) {
  if (auto* t = tweens_->Find(id_)) t->onFloat = std::move(f);
  return *this;
}
TweenRef& TweenRef::OnVec2(std::function<void(glm::vec2)> f) {
  if (auto* t = tweens_->Find(id_)) t->onVec2 = std::move(f);
  return *this;
}
TweenRef& TweenRef::OnVec3(std::function<void(glm::vec3)> f) {
  if (auto* t = tweens_->Find(id_)) t->onVec3 = std::move(f);
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> f) {
  if (auto* t = tweens_->Find(id_)) t->onComplete = std::move(f);
  return *this;
}

// During a step the record goes to the waiting list, so the vector being walked cannot reallocate
// under the current tween; its own first step then comes with the next Advance.
TweenRef Tweens::Add(GameObject& object, Kind kind, glm::vec3 from, glm::vec3 to, float seconds) {
  Tween t;
  t.id = nextId_++;
  t.owner = object.Id();
  t.object = &object;
  t.kind = kind;
  t.from = from;
  t.to = to;
  t.duration = std::max(0.0f, seconds);
  (advancing_ ? added_ : tweens_).push_back(std::move(t));
  return TweenRef(*this, nextId_ - 1);
}

TweenRef Tweens::Move(GameObject& target, glm::vec3 to, float seconds) {
  return Add(target, Kind::Move, {}, to, seconds);
}
TweenRef Tweens::MoveLocal(GameObject& target, glm::vec3 to, float seconds) {
  return Add(target, Kind::MoveLocal, {}, to, seconds);
}
TweenRef Tweens::RotateLocal(GameObject& target, glm::vec3 toDegrees, float seconds) {
  return Add(target, Kind::RotateLocal, {}, toDegrees, seconds);
}
TweenRef Tweens::RotateAround(GameObject& target, glm::vec3 axis, float degrees, float seconds) {
  // The angle travels in x from 0 to `degrees`, which lets the common interpolation in Apply
  // handle it.
  TweenRef ref = Add(target, Kind::RotateAround, {0, 0, 0}, {degrees, 0, 0}, seconds);
  Find(ref.Id())->axis = axis;
  return ref;
}
TweenRef Tweens::Scale(GameObject& target, glm::vec3 to, float seconds) {
  return Add(target, Kind::Scale, {}, to, seconds);
}
TweenRef Tweens::Value(GameObject& owner, float from, float to, float seconds) {
  return Add(owner, Kind::Float, {from, 0, 0}, {to, 0, 0}, seconds);
}
TweenRef Tweens::Value(GameObject& owner, glm::vec2 from, glm::vec2 to, float seconds) {
  return Add(owner, Kind::Vec2, {from, 0}, {to, 0}, seconds);
}
TweenRef Tweens::Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds) {
  return Add(owner, Kind::Vec3, from, to, seconds);
}

// The pointer holds only until a list grows or is cleaned up, so use it at once and do not store
// it.
Tweens::Tween* Tweens::Find(TweenId id) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.id == id && !t.dead) return &t;
  return nullptr;
}

// Marks only the tweens that exist now; one added to the same owner later starts unpaused.
void Tweens::Pause(const GameObject& owner) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.owner == owner.Id()) t.paused = true;
}
void Tweens::Resume(const GameObject& owner) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.owner == owner.Id()) t.paused = false;
}
void Tweens::Cancel(const GameObject& owner) {
  const ObjectId id = owner.Id();
  CancelWhere([id](const Tween& t) { return t.owner == id; });
}
void Tweens::Cancel(TweenId id) {
  if (auto* t = Find(id)) t->dead = true;
}
bool Tweens::IsTweening(const GameObject& owner) const {
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (t.owner == owner.Id() && !t.dead) return true;
  return false;
}
bool Tweens::IsTweening(TweenId id) const { return const_cast<Tweens*>(this)->Find(id) != nullptr; }
size_t Tweens::Count() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list) n += !t.dead;
  return n;
}

void Tweens::Begin(Tween& t) {
  Transform& tr = t.object->transform();
  float distance = 0;
  switch (t.kind) {
    case Kind::Move: t.from = tr.Position(); distance = glm::length(t.to - t.from); break;
    case Kind::MoveLocal: t.from = tr.LocalPosition(); distance = glm::length(t.to - t.from); break;
    case Kind::Scale: t.from = tr.LocalScale(); distance = glm::length(t.to - t.from); break;
    case Kind::RotateLocal:
      t.fromRotation = tr.LocalRotation();
      t.toRotation = Euler(t.to);
      distance = glm::degrees(glm::angle(glm::inverse(t.fromRotation) * t.toRotation));
      break;
    case Kind::RotateAround: t.fromRotation = tr.LocalRotation(); distance = std::abs(t.to.x); break;
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3: distance = glm::length(t.to - t.from); break;
  }
  // Speed overrides the given duration: a 180 degree turn at 90 per second takes 2 s, and a zero
  // distance finishes on its first step.
  if (t.speed > 0) t.duration = distance / t.speed;
  t.started = true;
}

void Tweens::Apply(Tween& t, float ratio) {
  const float e = ApplyEase(t.ease, ratio);
  const glm::vec3 v = t.from + (t.to - t.from) * e;
  Transform& tr = t.object->transform();
  switch (t.kind) {
    case Kind::Move: tr.SetPosition(v); break;
    case Kind::MoveLocal: tr.SetLocalPosition(v); break;
    case Kind::Scale: tr.SetLocalScale(v); break;
    case Kind::RotateLocal: tr.SetLocalRotation(glm::slerp(t.fromRotation, t.toRotation, e)); break;
    case Kind::RotateAround:
      // Interpolates the angle, not the quaternion, so whole turns survive: 720 degrees at e =
      // 0.25 is 180. Building on the start rotation each time avoids drift, and multiplying on the
      // right makes the axis local.
      tr.SetLocalRotation(t.fromRotation * glm::angleAxis(glm::radians(t.to.x * e), glm::normalize(t.axis)));
      break;
    case Kind::Float:
      if (t.onFloat) t.onFloat(v.x);
      return;
    case Kind::Vec2:
      if (t.onVec2) t.onVec2(glm::vec2(v));
      return;
    case Kind::Vec3:
      if (t.onVec3) t.onVec3(v);
      return;
  }
  // Only pose kinds get here; value kinds have returned above, so their callback receives the
  // value and not the ratio as well.
  if (t.onFloat) t.onFloat(e);
}

void Tweens::Advance(float dt) {
  advancing_ = true;
  // Index walk: callbacks may add tweens (to added_) or cancel any tween.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    // An object waiting for its destroy moves no more: its tweens die with it at the end of the frame.
    if (t.dead || t.paused || t.object->IsDestroying()) continue;
    double step = dt;
    if (t.delay > 0) {
      t.delay -= step;
      if (t.delay > kTimeEpsilon) continue;
      // The part of the frame left after the delay counts towards the tween: a delay of 0.1 with
      // steps of 0.04 ends on the third, which advances it by 0.02.
      step = std::max(0.0, -t.delay);
      t.delay = 0;
    }
    if (!t.started) Begin(t);
    t.elapsed += step;
    const bool done = t.elapsed + kTimeEpsilon >= t.duration;
    // The last call passes exactly 1, so a frame that runs past the end still lands on the target.
    Apply(t, done || t.duration <= 0 ? 1.0f : static_cast<float>(t.elapsed / t.duration));
    // Indexed afresh because the update callback may have cancelled this tween, in which case it
    // must not complete.
    if (done && !tweens_[i].dead) {
      // Flagged before the callback runs, so that IsTweening and Count inside it already treat the
      // tween as over.
      tweens_[i].dead = true;
      if (auto complete = std::move(tweens_[i].onComplete)) complete();
    }
  }
  advancing_ = false;
  // Erasing waits until the walk is over, since shifting elements earlier would upset the index.
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  for (auto& t : added_)
    if (!t.dead) tweens_.push_back(std::move(t));
  added_.clear();
}

}  // namespace engine
