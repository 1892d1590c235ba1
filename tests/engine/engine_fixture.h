#pragma once
// A fresh headless engine per test, stepped at exactly 1/60 s, and a probe component that writes its
// callbacks to a journal ("a:Create", "a:Start", "a:Update", "a:Late", "a:Destroy").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace engine::core_test {

constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal& journal, std::string name, int order = 0)
      : journal_(&journal), name_(std::move(name)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void OnCreate() override { Note("Create", onCreate); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("Late", onLate); }
  void OnDestroy() override { Note("Destroy", onDestroy); }

  // Extra behaviour, run after the callback is written down.
  std::function<void()> onCreate, onStart, onUpdate, onLate, onDestroy;

 private:
  void Note(const char* what, const std::function<void()>& then) {
    journal_->push_back(name_ + ":" + what);
    if (then) then();
  }
  Journal* journal_;
  std::string name_;
  int order_;
};

class EngineTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  GameObject& Make(std::string name, GameObject* parent = nullptr) {
    return engine.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  }
  // The journal's lines since the last call.
  Journal Take() { return std::exchange(journal, {}); }
  int64_t Frame() { return engine.time().frameCount; }

  // Before the engine: the engine's shutdown still writes destroy callbacks to it.
  Journal journal;
  Engine engine{{}};
};

}  // namespace engine::core_test
