#pragma once
// Builders for physics tests: a headless engine stepped at 1/60 s, a desk, bodies, and a component that
// records the collision and trigger callbacks it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::test {

// Writes down every collision and trigger callback of its object.
class ContactRecorder : public Component {
 public:
  struct Entry {
    bool trigger = false;
    std::string otherObject;
    std::string otherTag;
    Collider* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
  };
  void OnCollisionEnter(const Collision& c) override {
    entries.push_back({false, c.gameObject->name, c.gameObject->tag, c.collider, c.point, c.normal});
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(Collider& other) override {
    entries.push_back({true, other.gameObject().name, other.gameObject().tag, &other, {}, {}});
    if (onTrigger) onTrigger(other);
  }
  int Count(bool trigger) const {
    int n = 0;
    for (const Entry& e : entries) n += e.trigger == trigger ? 1 : 0;
    return n;
  }
  std::vector<Entry> entries;
  std::function<void(const Collision&)> onCollision;
  std::function<void(Collider&)> onTrigger;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  PhysicsWorld& physics() { return engine.physics(); }

  // `position` is local to `parent` when there is one.
  GameObject& Make(std::string name, glm::vec3 position = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    o.transform().SetLocalPosition(position);
    return o;
  }
  // Runs `change` in the next frame's update, as game code would: after that frame's physics step, and
  // before its deferred destroys.
  void StepWith(std::function<void()> change) {
    if (!script_) script_ = &Make("Script").AddComponent<Script>();
    script_->change = std::move(change);
    Step();
  }
  // A static box whose top face is at y = 0, centred on the origin.
  GameObject& MakeDesk(glm::vec3 size = {10.0f, 1.0f, 6.0f}, float yawDegrees = 0.0f) {
    GameObject& desk = Make("Desk", {0.0f, -size.y * 0.5f, 0.0f});
    desk.tag = "Desk";
    desk.layer = LayerMask::kDesk;
    desk.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    desk.AddComponent<BoxCollider>().size = size;
    return desk;
  }
  template <class Shape = SphereCollider>
  Rigidbody& MakeBody(std::string name, glm::vec3 position, float mass = 1.0f) {
    GameObject& o = Make(std::move(name), position);
    o.AddComponent<Shape>();
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.mass = mass;
    return body;
  }

  Engine engine{{}};

 private:
  struct Script : Component {
    std::function<void()> change;
    void Update() override {
      if (auto f = std::exchange(change, nullptr)) f();
    }
  };
  Script* script_ = nullptr;
};

inline float AngleDegrees(glm::quat a, glm::quat b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine::test
