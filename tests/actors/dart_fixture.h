#pragma once
// A small arena for dart and thrower tests: a headless engine, a box desk on layer "Desk" with its top at
// y = 0 centred on the origin, darts from the game's dart template, and a log of the darts' bus events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "actors/dart.h"
#include "actors/dart_template.h"
#include "actors/mark_adder.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/message_system_behaviour.h"
#include "core/message_system_events.h"
#include "engine/curves/spline.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/harness.h"

namespace dart_test {

using Events = MessageSystemEvents::Game;

// The darts' bus events, in order, with their payloads.
class DartEventLog : public MessageSystemBehaviour {
 public:
  struct Entry {
    std::string event;
    Dart* dart = nullptr;
  };
  std::vector<Entry> entries;

  void OnCreate() override {
    MessageSystemBehaviour::OnCreate();
    RegisterEvent<&DartEventLog::OnRegister>(Events::RegisterDart);
    RegisterEvent<&DartEventLog::OnUnregister>(Events::UnregisterDart);
    RegisterEvent<&DartEventLog::OnBlowAway>(Events::BlowAway);
  }
  void OnRegister(const EventMessage* msg) { Add(Events::RegisterDart, msg); }
  void OnUnregister(const EventMessage* msg) { Add(Events::UnregisterDart, msg); }
  void OnBlowAway(const EventMessage* msg) { Add(Events::BlowAway, msg); }

  int Count(std::string_view event, const Dart* dart) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event && e.dart == dart ? 1 : 0;
    return n;
  }

 private:
  void Add(std::string_view event, const EventMessage* msg) {
    entries.push_back({std::string(event), msg ? msg->GetParam<Dart*>() : nullptr});
  }
};

constexpr float kDartLength = 1.2f;

struct ArenaTest : ::testing::Test {
  deskdarts::testing::Harness h;
  engine::Engine& e = h.engine();
  DartLook look;
  DartEventLog* log = nullptr;
  engine::GameObject* desk = nullptr;

  ArenaTest() {
    log = &e.CreateObject("EventLog").AddComponent<DartEventLog>();
    desk = &MakeBox("Desk", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 6.0f}, engine::LayerMask::kDesk, "Desk");
  }

  engine::GameObject& MakeBox(const char* name, glm::vec3 centre, glm::vec3 size, int layer, const char* tag) {
    engine::GameObject& box = e.CreateObject(name);
    box.layer = layer;
    box.tag = tag;
    box.transform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }

  // A mark adder pad 1.6 wide whose top surface is at `topY`.
  MarkAdder& MakeMarkAdder(glm::vec3 at, float topY = 0.1f) {
    engine::GameObject& pad = MakeBox("MarkAdder", {at.x, topY - 0.05f, at.z}, {1.6f, 0.1f, 1.6f},
                                      engine::LayerMask::kMarkAdder, "Untagged");
    return pad.AddComponent<MarkAdder>();
  }

  // A dart of `type` made at `position`, not yet started.
  Dart& MakeDart(int type, glm::vec3 position) {
    engine::GameObject& root = e.Instantiate(DartPrefab(look));
    root.transform().SetPosition(position);
    Dart& dart = *root.GetComponent<Dart>();
    dart.DartType = type;
    return dart;
  }

  // A dart that has flown a zero-length path to `position` and landed there, swing settled.
  Dart& StandingDart(int type, glm::vec3 position, Dart* on = nullptr, float settleSeconds = 3.0f) {
    Dart& dart = MakeDart(type, position);
    h.Step();
    dart.DartConnectTo = on;
    dart.Throw(engine::Spline(position, position, position), nullptr, true);
    h.Step(2);
    h.StepSeconds(settleSeconds);
    return dart;
  }

  static glm::vec3 TipOffset(const Dart& dart) {
    return dart.TopRef->transform().Position() -
           (dart.transform().Position() + dart.transform().Up() * kDartLength);
  }
};

}  // namespace dart_test
