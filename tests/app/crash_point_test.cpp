// The game's binary on a data folder, as a player's machine runs it: killed right after a commit, started
// twice, started on a damaged file or on stored numbers it could not have written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/skin_catalogue.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The exit code of a test build that DESKDARTS_EXIT_AFTER_COMMIT ended.
constexpr int kCrashExit = 86;
constexpr const char* kNow = "2026-12-22T18:30:00Z";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using deskdarts::testing::TempFolder;

struct Launch {
  pid_t pid = -1;
  fs::path output;  // stdout and stderr
};

// Starts the game with `args`; `exitAfterCommit` > 0 ends it right after that commit.
Launch Start(const std::vector<std::string>& args, const fs::path& output, int exitAfterCommit = 0) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("DESKDARTS_EXIT_AFTER_COMMIT=")) env.emplace_back(*e);
  if (exitAfterCommit > 0) env.push_back("DESKDARTS_EXIT_AFTER_COMMIT=" + std::to_string(exitAfterCommit));
  std::vector<std::string> argv{DESKDARTS_GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  auto argp = pointers(argv);
  auto envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  Launch launch{-1, output};
  if (posix_spawn(&launch.pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) launch.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return launch;
}

// The exit code, or -signal.
int Wait(const Launch& launch) {
  int status = 0;
  if (launch.pid < 0 || waitpid(launch.pid, &status, 0) != launch.pid) return INT_MIN;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int RunGame(const std::vector<std::string>& args, const fs::path& output, int exitAfterCommit = 0) {
  return Wait(Start(args, output, exitAfterCommit));
}

// Every row of a store, read as another program would, without folding its log in.
std::map<std::string, std::string> Rows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(stmt, 1);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            value ? reinterpret_cast<const char*>(value) : "NULL";
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

int Int(const std::map<std::string, std::string>& rows, const std::string& key, int missing) {
  const auto it = rows.find("GameDataManager." + key);
  return it == rows.end() ? missing : std::stoi(it->second);
}

size_t CountPrefixed(const std::map<std::string, std::string>& rows, const std::string& prefix) {
  size_t n = 0;
  for (const auto& [key, value] : rows) n += key.starts_with("GameDataManager." + prefix);
  return n;
}

bool HasDamagedFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// Kills the seeded run of 12 levels after each of its commits (each first-launch set-up, each level's set-up
// and each level's end), every launch going on from what the kill before left, as a player restarting the
// game does, until level 13 is reached. After every kill the stored level has not gone
// back, no coins or series step are stored without the level moving on, and each set-up is whole or absent.
TEST(CrashPoints, AKillAfterAnyCommitNeitherPaysTwiceNorLosesALevel) {
  TempFolder folder("crash-points");
  const fs::path store = folder.path() / "prefs.sqlite3";
  const std::vector<std::string> args = {"--headless", "--autoplay-to", "13",  "--seed", "11",
                                         "--data-dir", folder.path(),   "--now", kNow};
  const size_t skins = SkinCatalogue::Ids().size();
  std::map<std::string, std::string> before;
  int kills = 0, levelEnds = 0, launches = 0;
  bool reached = false;
  // Each launch is killed one commit later than the one before, until the level moves on: after the level's
  // set-up, after a lost attempt's replay set-up, after the level's end (at the very start, after each
  // first-launch set-up in turn).
  int commit = 1;
  for (int launch = 0; launch < 200 && !reached; ++launch) {
    const fs::path output = folder.path() / "out.txt";
    const int code = RunGame(args, output, commit);
    ++launches;
    ASSERT_TRUE(code == kCrashExit || code == 0) << "launch " << launch << " exit " << code << "\n" << ReadBytes(output);
    reached = code == 0;
    kills += code == kCrashExit;
    SCOPED_TRACE("launch " + std::to_string(launch) + ", killed after commit " + std::to_string(commit));

    const auto after = Rows(store);
    ASSERT_FALSE(HasDamagedFile(folder.path())) << ReadBytes(output);
    const int levelBefore = Int(before, "NextLevel", 1), level = Int(after, "NextLevel", 1);
    EXPECT_GE(level, levelBefore);
    const bool paid = Int(after, "CurrencyCount", 0) > Int(before, "CurrencyCount", 0);
    const bool seriesStep = Int(after, "PlayerMatchStatus", -1) > std::max(Int(before, "PlayerMatchStatus", -1), 0);
    const bool champion = Int(after, "ChampionCount", 0) > Int(before, "ChampionCount", 0);
    if (paid || seriesStep || champion) {
      EXPECT_GT(level, levelBefore) << "paid without the level moving on";
    }
    // A relaunch goes on from what the kill kept (a level's set-up, say), so it may need fewer commits than
    // the launch before it and now and then pass a level's end without a kill right after it: count the ends.
    levelEnds += level - levelBefore;
    commit = level > levelBefore ? 1 : commit + 1;
    // First-launch set-ups: whole or absent.
    const size_t ways = CountPrefixed(after, "SkinUnlockWayPre-");
    EXPECT_TRUE(ways == 0 || ways == skins) << ways << " skin unlock ways";
    EXPECT_EQ(after.count("GameDataManager.UnlockingSkin") == 1, ways == skins);
    const size_t opponents = CountPrefixed(after, "OpponentInfoPre");
    EXPECT_TRUE(opponents == 0 || opponents == 7) << opponents << " opponents";
    EXPECT_EQ(after.count("GameDataManager.NextMatchDay") == 1, opponents == 7);
    EXPECT_EQ(after.count("GameDataManager.PlayerMatchStatus") == 1, opponents == 7);
    before = after;
  }
  ASSERT_TRUE(reached);
  EXPECT_EQ(Int(before, "NextLevel", 1), 13);
  EXPECT_GE(levelEnds, 12);
  EXPECT_GE(kills, 2 * 12);
  std::printf("crash points: %d kills in %d launches\n", kills, launches);

  // The level end folds the log in: killed right after the commit that follows the level's end, the file
  // alone (as a player copying the save copies it) holds the level just won.
  TempFolder start("crash-points-start");
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::copy(entry.path(), start.path());
  const auto killedAfter = [&](int commit) {
    fs::remove_all(folder.path());
    fs::copy(start.path(), folder.path());
    const fs::path output = folder.path() / "out.txt";
    EXPECT_EQ(RunGame({"--headless", "--autoplay-to", "15", "--seed", "11", "--data-dir", folder.path(), "--now",
                       kNow},
                      output, commit),
              kCrashExit)
        << ReadBytes(output);
    return Int(Rows(store), "NextLevel", 1);
  };
  int levelEnd = 1;
  while (levelEnd < 10 && killedAfter(levelEnd) != 14) ++levelEnd;
  ASSERT_LT(levelEnd, 10);
  killedAfter(levelEnd + 1);
  TempFolder copy("crash-points-copy");
  fs::copy_file(store, copy.path() / "prefs.sqlite3");
  EXPECT_EQ(Int(Rows(copy.path() / "prefs.sqlite3"), "NextLevel", 1), 14);
}

TEST(DataFolder, ASecondGameOnTheFolderSaysItIsInUseAndChangesNothing) {
  TempFolder folder("in-use");
  const fs::path store = folder.path() / "prefs.sqlite3";
  const fs::path first = folder.path() / "first.txt", second = folder.path() / "second.txt";
  const Launch running = Start({"--headless", "--frames", "100000000", "--data-dir", folder.path()}, first);
  ASSERT_GT(running.pid, 0);
  // Wait until the first game holds the folder.
  const fs::path lock = store.string() + ".lock";
  bool held = false;
  for (int tries = 0; tries < 600 && !held; ++tries) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
      ::close(fd);
    }
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(held) << ReadBytes(first);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its first level is set up
  const std::string bytes = ReadBytes(store), wal = ReadBytes(store.string() + "-wal");

  EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", folder.path()}, second), 1);
  EXPECT_EQ(ReadBytes(second), "deskdarts: the data folder " + folder.path().string() +
                                   " is in use by another deskdarts; close it first\n");
  EXPECT_EQ(ReadBytes(store), bytes);
  EXPECT_EQ(ReadBytes(store.string() + "-wal"), wal);

  kill(running.pid, SIGKILL);
  EXPECT_EQ(Wait(running), -SIGKILL);
  // Once it is gone, the folder is free again.
  EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", folder.path()}, second), 0) << ReadBytes(second);
}

TEST(DataFolder, ADamagedFileIsKeptWholeAndTheGamePlaysOn) {
  TempFolder folder("damaged");
  const fs::path store = folder.path() / "prefs.sqlite3";
  ASSERT_EQ(RunGame({"--headless", "--autoplay-to", "2", "--seed", "3", "--data-dir", folder.path(), "--now", kNow},
                folder.path() / "out.txt"),
            0);
  // A known key of the wrong kind, as another program might leave it.
  Exec(store, "UPDATE prefs SET kind = 'string', value = 'two' WHERE key = 'GameDataManager.NextLevel'");
  const std::string damaged = ReadBytes(store);
  const fs::path output = folder.path() / "out.txt";
  ASSERT_EQ(RunGame({"--headless", "--autoplay-to", "2", "--seed", "3", "--data-dir", folder.path(), "--now", kNow},
                output),
            0)
      << ReadBytes(output);
  std::optional<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      kept = entry.path();
  }
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(ReadBytes(*kept), damaged);
  const std::string log = ReadBytes(output);
  EXPECT_NE(log.find("deskdarts:OpenPrefs " + kept->string() + " kept aside (key \"GameDataManager.NextLevel\" holds a "
                     "string, not an int); starting with a fresh store"),
            std::string::npos)
      << log;
  // A new game was played and stored.
  EXPECT_EQ(Int(Rows(store), "NextLevel", 1), 2);
}

TEST(DataFolder, NoStoredNumberCrashesTheGame) {
  struct Case {
    const char* name;
    int level;
    int other;                       // every other ranged key
    std::optional<int> autoplayTo;   // none: the level's set-up and start screen only
  };
  const Case cases[] = {
      {"level -4", -4, INT_MAX, 2},
      {"lowest", INT_MIN, INT_MIN, 2},
      {"highest", INT_MAX, INT_MAX, std::nullopt},
      {"a match level", 10, INT_MIN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("numbers");
    const fs::path store = folder.path() / "prefs.sqlite3";
    const fs::path output = folder.path() / "out.txt";
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", folder.path()}, output), 0);
    std::string sql = "UPDATE prefs SET value = " + std::to_string(c.other) + " WHERE kind = 'int';";
    sql += "INSERT OR REPLACE INTO prefs VALUES ('GameDataManager.NextLevel', 'int', " + std::to_string(c.level) + ")";
    for (const char* key : {"CurrencyCount", "Rank", "OfflineProfitLevel", "ShockWaveLevel", "ChampionCount",
                            "LastLevelStartTime", "BufferUsedCount-AddDart", "UnlockingSkinFinishLevels",
                            "PlayerMatchStatus", "NextMatchDay"})
      sql += ", ('GameDataManager." + std::string(key) + "', 'int', " + std::to_string(c.other) + ")";
    Exec(store, sql);
    std::vector<std::string> args = {"--headless", "--data-dir", folder.path(), "--seed", "4", "--now", kNow};
    if (c.autoplayTo) {
      args.insert(args.end(), {"--autoplay-to", std::to_string(*c.autoplayTo)});
    } else {
      args.insert(args.end(), {"--frames", "120"});
    }
    EXPECT_EQ(RunGame(args, output), 0) << ReadBytes(output);
    const auto rows = Rows(store);
    EXPECT_FALSE(HasDamagedFile(folder.path()));
    if (c.autoplayTo) {
      EXPECT_EQ(Int(rows, "NextLevel", 0), *c.autoplayTo);
      EXPECT_GE(Int(rows, "CurrencyCount", -1), 0);  // paid on top of the stored balance, held at the top
    } else {
      EXPECT_EQ(Int(rows, "NextLevel", 0), c.level);  // not written, so left as stored
    }
  }
}

}  // namespace
