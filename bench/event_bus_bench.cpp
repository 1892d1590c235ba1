#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/event_manager.h"

namespace {

constexpr std::string_view kBenchEvent = "Bench.Dispatch20";

struct Counter {
  int64_t total = 0;
  void OnEvent(const EventMessage* msg) { total += msg ? msg->GetParam<int>() : 1; }
};

// One Notify reaching 20 handlers, as "Game.OnPlayerThrowFinish" reaches the controller, the HUD and more.
// Arg 0: published without a message; arg 1: with an int payload built per publish.
void BM_BusDispatch20Handlers(benchmark::State& state) {
  std::array<Counter, 20> counters{};
  EventManager& bus = EventManager::Instance();
  for (Counter& c : counters) bus.Register(kBenchEvent, EventHandler::Bind<&Counter::OnEvent>(&c));
  const bool withPayload = state.range(0) != 0;
  int payload = 0;
  for (auto _ : state) {
    if (withPayload) {
      bus.Notify(kBenchEvent, EventMessage(++payload));
    } else {
      bus.Notify(kBenchEvent);
    }
  }
  benchmark::DoNotOptimize(counters[19].total);
  for (Counter& c : counters) bus.Unregister(kBenchEvent, EventHandler::Bind<&Counter::OnEvent>(&c));
  state.SetLabel(withPayload ? "int payload" : "no payload");
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_BusDispatch20Handlers)->Arg(0)->Arg(1);

}  // namespace
