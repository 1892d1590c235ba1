/*
 * Runs a self-renewing timer and a persistent counter on two separate objects that know each other
 * only through the event manager. The payload is null, so the handler works from the prefs alone.
 */
#include "scenes/demo_scene.h"

#include <string>

#include "core/coroutine_helper.h"
#include "core/event_manager.h"
#include "core/log.h"
#include "core/message_system_behaviour.h"
#include "core/message_system_events.h"
#include "engine/engine.h"

namespace scenes {
namespace {

class DemoCounter : public MessageSystemBehaviour {
 public:
  void OnCreate() override {
    RegisterEvent<&DemoCounter::OnTick>(MessageSystemEvents::Game::UpdateCurrencyCount);
  }
  void OnTick(const EventMessage*) {
    auto& prefs = engine().prefs();
    // A missing key reads as 0, so the first tick ever stores 1; a stored 41 becomes 42.
    const int total = prefs.GetInt(kDemoCountKey, 0) + 1;
    prefs.SetInt(kDemoCountKey, total);
    QuillfenGames::Log::i("DemoCounter:OnTick frame " + std::to_string(engine().time().frameCount) + " total " +
                          std::to_string(total));
  }
};

class DemoTicker : public engine::Component {
 public:
  void Start() override { Tick(); }

 private:
  void Tick() {
    // Each delay runs once, so the callback calls Tick again to keep going; without that call
    // there would be a single event.
    StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(0.5f, [this] {
      EventManager::Instance().Notify(MessageSystemEvents::Game::UpdateCurrencyCount, nullptr);
      Tick();
    }));
  }
};

}  // namespace

void BuildDemoScene(engine::Engine& engine) {
  engine.CreateObject("Counter").AddComponent<DemoCounter>();
  engine.CreateObject("Ticker").AddComponent<DemoTicker>();
}

}  // namespace scenes
