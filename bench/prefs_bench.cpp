/*
 * Times integer writes and reads through engine::Prefs, on a file and in memory. Each store is set
 * up before the timed loop, so opening and removal stay out of the figures.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs.h"

namespace {

namespace fs = std::filesystem;

// A prefs file in its own temporary folder, removed with the folder afterwards.
class BenchPrefsFile {
 public:
  explicit BenchPrefsFile(const char* name)
      : folder_(fs::temp_directory_path() / ("deskdarts-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(folder_);
    prefs_ = engine::Prefs::OpenFile(folder_ / "prefs.sqlite3");
  }
  ~BenchPrefsFile() {
    // The store is destroyed before its folder goes; the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    prefs_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BenchPrefsFile(const BenchPrefsFile&) = delete;
  BenchPrefsFile& operator=(const BenchPrefsFile&) = delete;
  engine::Prefs& prefs() { return *prefs_; }

 private:
  fs::path folder_;
  std::unique_ptr<engine::Prefs> prefs_;
};

// One set, committed and synced to disk, as after a level or a settings change.
void BM_PrefsCommittedWrite(benchmark::State& state) {
  BenchPrefsFile file("write");
  int32_t value = 0;
  // Counting up makes each set differ from the value stored before it.
  for (auto _ : state) file.prefs().SetInt("GameDataManager.NextLevel", ++value);
}
// Wall time, because waiting for the disk uses no CPU time.
BENCHMARK(BM_PrefsCommittedWrite)->UseRealTime();

void BM_PrefsRead(benchmark::State& state) {
  BenchPrefsFile file("read");
  file.prefs().SetInt("GameDataManager.NextLevel", 7);
  for (auto _ : state) benchmark::DoNotOptimize(file.prefs().GetInt("GameDataManager.NextLevel", 0));
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsReadInMemory(benchmark::State& state) {
  auto prefs = engine::Prefs::InMemory();
  // Same key and value as the file case, so the two read times compare directly.
  prefs->SetInt("GameDataManager.NextLevel", 7);
  for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("GameDataManager.NextLevel", 0));
}
BENCHMARK(BM_PrefsReadInMemory);

}  // namespace
