// Start-up and memory of the game, each run from a fresh data folder as a first launch is:
//   window start-up against its floor: `deskdarts --frames 1` (the game's first frame in a window, then
//               exit) next to startup_floor (the same window and context, one cleared frame), launched in
//               turn; the time is the game's, the counters the floor's and the ratio of the two;
//   cold start, whole process: launching `deskdarts --screenshot FILE --frames 1` to its exit (the frame is
//               drawn, read back and saved as PNG on the way) in a window; under Xvfb: Mesa's software GL;
//   start to the first frame, in this process: engine creation, the first scene's build and the first frame
//               presented in a new window (the GL driver is loaded already after the first iteration);
//   memory:     peak resident memory (VmHWM) of `deskdarts --headless --autoplay-to N+1`, the bot having played
//               N levels from a first launch;
//   balance:    `deskdarts --balance 100 --seeds 10 --bot expert`, its child processes on every core: 1000
//               levels from ten first launches.
// The binary is found beside this one (build/<preset>/app/deskdarts) or at $DESKDARTS_BINARY.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/window.h"
#include "platform/windowed_run.h"
#include "scenes/scenes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path SelfFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

fs::path GameBinary() {
  if (const char* set = std::getenv("DESKDARTS_BINARY"); set && *set) return set;
  return SelfFolder().parent_path() / "app" / "deskdarts";
}

fs::path FloorBinary() { return SelfFolder() / "startup_floor"; }

// A fresh folder for one run's prefs and screenshot, removed afterwards.
class FreshFolder {
 public:
  FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "deskdarts-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~FreshFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct ProcessRun {
  int exitCode = -1;
  double seconds = 0.0;  // launch to exit
  long peakRssKb = 0;    // the child's VmHWM, last seen before it exited
  std::string error;     // why it could not be launched, or its output when it failed
};

// VmHWM of process `pid` in kB, 0 when it cannot be read (the process is gone).
long PeakRssKb(pid_t pid) {
  const int fd = open(("/proc/" + std::to_string(pid) + "/status").c_str(), O_RDONLY);
  if (fd < 0) return 0;
  char text[4096];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  const char* line = std::strstr(text, "VmHWM:");
  return line ? std::strtol(line + 6, nullptr, 10) : 0;
}

// Runs `args` (args[0] is the binary) to its exit, its output collected in case it fails. The peak memory is
// sampled every millisecond from /proc: the rusage of a process spawned from this one would report this
// process's own peak when it is the larger (Linux keeps the peak across exec).
ProcessRun Launch(const std::vector<std::string>& args) {
  ProcessRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    run.error = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    run.error = args[0] + ": " + std::strerror(spawned);
    return run;
  }
  std::string output;
  char buffer[4096];
  pollfd out{pipeFds[0], POLLIN, 0};
  for (bool reading = true; reading;) {
    if (const long kb = PeakRssKb(pid)) run.peakRssKb = kb;
    if (poll(&out, 1, 1) <= 0) continue;
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<size_t>(n));
    reading = n > 0 || (n < 0 && errno == EINTR);
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (run.exitCode != 0) run.error = output.empty() ? "exit code " + std::to_string(run.exitCode) : output;
  return run;
}

std::string NoDisplayHint() {
  return std::getenv("DISPLAY") ? "" : " (no DISPLAY: run under xvfb-run, as scripts/bench does)";
}

// Skips the benchmark with the reason when the run failed; true when it succeeded.
bool Succeeded(benchmark::State& state, const ProcessRun& run) {
  if (run.exitCode == 0) return true;
  state.SkipWithError((run.error.substr(0, 300) + NoDisplayHint()).c_str());
  return false;
}

void BM_WindowStartUpAgainstFloor(benchmark::State& state) {
  double game = 0.0, floor = 0.0;
  for (auto _ : state) {
    FreshFolder folder;
    const ProcessRun bare = Launch({FloorBinary().string()});
    if (!Succeeded(state, bare)) return;
    const ProcessRun run = Launch({GameBinary().string(), "--frames", "1", "--seed", "1", "--data-dir",
                                   folder.path().string()});
    if (!Succeeded(state, run)) return;
    state.SetIterationTime(run.seconds);
    game += run.seconds;
    floor += bare.seconds;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor / n * 1000.0;
  state.counters["ratio"] = floor > 0.0 ? game / floor : 0.0;
}
BENCHMARK(BM_WindowStartUpAgainstFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state) {
    FreshFolder folder;
    const ProcessRun run = Launch({GameBinary().string(), "--screenshot", (folder.path() / "first.png").string(),
                                   "--frames", "1", "--seed", "1", "--data-dir", folder.path().string()});
    if (!Succeeded(state, run)) return;
    state.SetIterationTime(run.seconds);
    peakKb = std::max(peakKb, run.peakRssKb);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_EngineToFirstFrameInProcess(benchmark::State& state) {
  const auto quiet = engine::log::SetSink([](engine::LogLevel, std::string_view) {});
  platform::WindowedRunOptions run;
  run.window.visible = false;
  run.frames = 1;
  run.sound = false;
  for (auto _ : state) {
    FreshFolder folder;
    try {
      engine::Engine engine({engine::Prefs::OpenFile(folder.path() / "prefs.sqlite3"), 1, DESKDARTS_RESOURCE_DIR});
      scenes::RegisterScenes(engine);
      engine.scenes().LoadScene(scenes::FirstScene());
      platform::RunWindowed(engine, run);
    } catch (const platform::WindowError& e) {
      engine::log::SetSink(quiet);
      state.SkipWithError((std::string("no window: ") + e.what() + NoDisplayHint()).c_str());
      return;
    }
  }
  engine::log::SetSink(quiet);
}
BENCHMARK(BM_EngineToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Arg: levels the bot plays from a first launch, headless. One level against ten shows what the levels add.
void BM_MemoryAfterLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  long peakKb = 0;
  for (auto _ : state) {
    FreshFolder folder;
    const ProcessRun run = Launch({GameBinary().string(), "--headless", "--autoplay-to", std::to_string(levels + 1),
                                   "--seed", "1", "--data-dir", folder.path().string()});
    if (!Succeeded(state, run)) return;
    state.SetIterationTime(run.seconds);
    peakKb = std::max(peakKb, run.peakRssKb);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_MemoryAfterLevels)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_BalanceReportOnAllCores(benchmark::State& state) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  constexpr int kLevels = 100, kSeeds = 10;
  for (auto _ : state) {
    FreshFolder folder;
    const ProcessRun run = Launch({GameBinary().string(), "--balance", std::to_string(kLevels), "--seeds",
                                   std::to_string(kSeeds), "--bot", "expert", "--jobs", std::to_string(cores), "--out",
                                   folder.path().string()});
    if (!Succeeded(state, run)) return;
    state.SetIterationTime(run.seconds);
    state.counters["levels_per_s"] = kLevels * kSeeds / run.seconds;
  }
  state.counters["cores"] = cores;
}
BENCHMARK(BM_BalanceReportOnAllCores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
