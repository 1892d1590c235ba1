#pragma once
// Tweens in game time: move, rotate and scale objects, or drive a float, 2D or 3D value, over a duration or
// at a speed, with an easing, a delay and update and completion callbacks. Every tween is bound to an object:
// its tweens pause and resume together and die with it (without completing).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/game_object.h"

namespace engine {

enum class Ease { Linear, InOutBack, InOutElastic, InOutBounce, InOutQuad, OutQuad, InQuad, OutBack, InOutSine };
// The standard curve of that name: 0 -> 0, 1 -> 1.
float ApplyEase(Ease ease, float t);

using TweenId = uint64_t;
class Tweens;

// Chainable set-up of one tween; valid until the next frame's tween step.
class TweenRef {
 public:
  TweenRef(Tweens& tweens, TweenId id) : tweens_(&tweens), id_(id) {}
  TweenId Id() const { return id_; }
  TweenRef& SetEase(Ease ease);
  TweenRef& SetDelay(float seconds);
  // The duration given is a speed in units (or degrees) per second; the time follows from the distance.
  TweenRef& SetSpeed(float unitsPerSecond);
  // Called with the tweened value (the eased ratio 0..1 for a move, rotation or scale). The callable's
  // parameter picks the kind: float, glm::vec2 or glm::vec3. (GLM turns a vec3 into a vec2 implicitly, so
  // plain overloads on std::function would be ambiguous for a vec2 callable.)
  template <class F>
  TweenRef& OnUpdate(F&& f) {
    if constexpr (std::is_invocable_v<F&, float>)
      return OnFloat(std::forward<F>(f));
    else if constexpr (std::is_invocable_v<F&, glm::vec2>)
      return OnVec2(std::forward<F>(f));
    else
      return OnVec3(std::forward<F>(f));
  }
  TweenRef& OnComplete(std::function<void()> f);

 private:
  TweenRef& OnFloat(std::function<void(float)> f);
  TweenRef& OnVec2(std::function<void(glm::vec2)> f);
  TweenRef& OnVec3(std::function<void(glm::vec3)> f);
  Tweens* tweens_;
  TweenId id_;
};

class Tweens {
 public:
  // World position.
  TweenRef Move(GameObject& target, glm::vec3 to, float seconds);
  TweenRef MoveLocal(GameObject& target, glm::vec3 to, float seconds);
  // Local rotation to these Euler angles (degrees), the short way.
  TweenRef RotateLocal(GameObject& target, glm::vec3 toDegrees, float seconds);
  // Turn about a local axis by `degrees` (may exceed 360).
  TweenRef RotateAround(GameObject& target, glm::vec3 axis, float degrees, float seconds);
  TweenRef Scale(GameObject& target, glm::vec3 to, float seconds);
  TweenRef Value(GameObject& owner, float from, float to, float seconds);
  TweenRef Value(GameObject& owner, glm::vec2 from, glm::vec2 to, float seconds);
  TweenRef Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds);

  void Pause(const GameObject& owner);
  void Resume(const GameObject& owner);
  // Removes the owner's tweens without completing them.
  void Cancel(const GameObject& owner);
  void Cancel(TweenId id);
  bool IsTweening(const GameObject& owner) const;
  bool IsTweening(TweenId id) const;
  size_t Count() const;

  // Engine side.
  void Advance(float gameDeltaSeconds);
  void ForgetObject(ObjectId object) { CancelWhere([object](const Tween& t) { return t.owner == object; }); }

 private:
  friend class TweenRef;
  enum class Kind { Move, MoveLocal, RotateLocal, RotateAround, Scale, Float, Vec2, Vec3 };
  struct Tween {
    TweenId id = 0;
    ObjectId owner = 0;
    GameObject* object = nullptr;
    Kind kind = Kind::Float;
    Ease ease = Ease::Linear;
    float duration = 0, speed = 0;
    // Summed frame by frame: in double, so that 60 steps of 1/60 s make one second.
    double delay = 0, elapsed = 0;
    bool started = false, paused = false, dead = false;
    glm::vec3 from{0}, to{0}, axis{0, 1, 0};
    glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    std::function<void(float)> onFloat;
    std::function<void(glm::vec2)> onVec2;
    std::function<void(glm::vec3)> onVec3;
    std::function<void()> onComplete;
  };
  TweenRef Add(GameObject& object, Kind kind, glm::vec3 from, glm::vec3 to, float seconds);
  Tween* Find(TweenId id);
  void Begin(Tween& t);
  void Apply(Tween& t, float ratio);
  template <class Pred>
  void CancelWhere(Pred pred) {
    for (auto* list : {&tweens_, &added_})
      for (auto& t : *list)
        if (pred(t)) t.dead = true;
  }

  std::vector<Tween> tweens_;
  std::vector<Tween> added_;
  TweenId nextId_ = 1;
  bool advancing_ = false;
};

}  // namespace engine
