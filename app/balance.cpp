/*
 * Measures how the autoplay bot fares level by level, by running the game many times as child
 * processes and pooling their reports. RunBalanceCommand turns the command line's options into
 * settings, and RunBalance starts one headless child per profile and seed, at most `jobs` at a
 * time. While they run it polls them and rereads their reports for the progress bar. Once the last
 * has ended, the reports go through ParseRun into level runs, which Summarise folds into figures
 * by profile and level. The raw runs become the CSV; the figures feed the SVG and the printed
 * table.
 */
#include "app/balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; Spawn passes it on so that a child inherits the
// environment.
extern char** environ;

namespace app {
namespace {

// Keeps empty fields, so n tabs always give n + 1 fields: "3\t\tWin" gives "3", "" and "Win".
// ParseRun's exact field count depends on this when a row's last column is empty.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (true) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// A file that can't be opened reads as empty text, from which ParseRun makes no runs.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
  // Flushes before testing the stream, because a write error met later, in the destructor, would
  // go unnoticed.
  return static_cast<bool>(out.flush());
}

// "7 : 3" as the HUD shows it becomes "7:3".
std::string CompactMarks(std::string marks) {
  for (size_t at = marks.find(" : "); at != std::string::npos; at = marks.find(" : ")) marks.replace(at, 3, ":");
  return marks;
}

// Puts one value per attempt into a single CSV column, with ';' between them because ',' separates
// the columns: a loss and then a win give "Fail;Win".
template <class Field>
std::string Joined(const std::vector<AttemptRow>& attempts, Field field) {
  std::string text;
  for (const AttemptRow& a : attempts) {
    if (!text.empty()) text += ';';
    text += field(a);
  }
  return text;
}

// One child: a seeded headless run of one profile in a data folder of its own.
struct Child {
  BotProfile profile;
  int seed;
  std::filesystem::path folder;
  // Stays 0 when the process could not be started; the polling loop then never waits for it.
  pid_t pid = 0;
  bool done = false;
  // The raw wait status from waitpid, to be read with the W macros, or -1 when the start failed.
  int status = 0;
  std::filesystem::path Report() const { return folder / "report.tsv"; }
};

// Returns the child's pid, or 0 when it could not be started. The bot plays until the stored next
// level reaches its goal, so the goal is one above the last level to measure: 10 levels need 11.
pid_t Spawn(const BalanceSettings& settings, const Child& child) {
  std::filesystem::create_directories(child.folder);
  std::vector<std::string> args = {settings.binary.string(),
                                   "--headless",
                                   "--autoplay-to",
                                   std::to_string(settings.levels + 1),
                                   "--seed",
                                   std::to_string(child.seed),
                                   "--data-dir",
                                   child.folder.string(),
                                   "--bot",
                                   BotProfileName(child.profile),
                                   "--max-attempts",
                                   std::to_string(settings.maxAttempts),
                                   "--autoplay-report",
                                   child.Report().string(),
                                   // A set clock: the same seed plays the same run.
                                   "--now",
                                   "2026-03-14T12:00:00Z",
                                   // Adverts would only add waiting: none loads.
                                   "--ads",
                                   "never"};
  args.insert(args.end(), settings.extraArgs.begin(), settings.extraArgs.end());
  // These pointers lead into the strings of `args`, which must stay unchanged and alive until
  // posix_spawn returns. The array has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = (child.folder / "log.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of the log: stderr is made a copy of stdout as it stands by then, so
  // both streams end up in log.txt.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and takes argv[0] as a path without searching
  // PATH.
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

// Levels a child has finished (won or given up), from its report so far.
int LevelsDone(const Child& child) {
  int done = 0;
  std::ifstream in(child.Report());
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = SplitTabs(line);
    // Takes the highest level won instead of counting rows, so retries and repeated level numbers
    // add nothing: 1 Win, 2 Fail, 2 Win gives 2. A report not yet there gives 0.
    if (f.size() >= 4 && f[3] == "Win") done = std::max(done, std::atoi(f[0].c_str()));
  }
  return done;
}

void DrawProgress(std::FILE* progress, int levelsDone, int levelsTotal, int runsDone, int runsTotal) {
  constexpr int kWidth = 32;
  // Integer division rounds down, so the bar fills only at the very end: 45 of 90 levels give 16
  // of the 32 cells. With no levels to play it is drawn full.
  const int filled = levelsTotal ? levelsDone * kWidth / levelsTotal : kWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  std::fprintf(progress, "\rbalance [%s] %3d%%  %d/%d runs", bar.c_str(),
               levelsTotal ? levelsDone * 100 / levelsTotal : 100, runsDone, runsTotal);
  std::fflush(progress);
}

}  // namespace

std::vector<LevelRun> ParseRun(const std::string& profile, int seed, const std::string& text) {
  std::vector<LevelRun> runs;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = SplitTabs(line);
    // Drops rows with a different number of columns, such as a last row cut short when a child was
    // stopped.
    if (f.size() != 7) continue;
    AttemptRow row;
    row.level = std::atoi(f[0].c_str());
    row.type = f[1];
    row.attempt = std::atoi(f[2].c_str());
    row.won = f[3] == "Win";
    row.marks = CompactMarks(f[4]);
    row.coinsAfter = std::atoi(f[5].c_str());
    row.boosters = f[6];
    // atoi gives 0 for text that is no number, so a heading row would be dropped here too.
    if (row.level < 1 || row.attempt < 1) continue;
    // A challenge taken from the list after a level is a run of its own under that level's number.
    if (runs.empty() || runs.back().level != row.level || runs.back().type != row.type)
      runs.push_back({profile, seed, row.level, row.type, {}});
    // Only neighbouring rows are grouped, so the report's order matters: level 3 lost and then
    // won, with the same type, is one run of two attempts.
    runs.back().attempts.push_back(row);
  }
  return runs;
}

double BalanceSummary::MeanFirstAttemptWinRate(const std::string& profile, int from, int to, bool contestedOnly) const {
  const auto it = figures.find(profile);
  if (it == figures.end()) return 0.0;
  double sum = 0.0;
  int count = 0;
  // Clamped to the levels measured, which keeps the index below in range: asking for 2 to 9 after
  // a run of 5 levels averages 2 to 5.
  for (int level = std::max(from, 1); level <= std::min(to, levels); ++level) {
    const LevelFigures& f = it->second[static_cast<size_t>(level - 1)];
    if (f.runs == 0 || (contestedOnly && f.type != "Default" && f.type != "Match")) continue;
    // Each level weighs the same, however many runs reached it. Levels without runs are left out,
    // and 0 comes back when none is left.
    sum += f.FirstAttemptWinRate();
    ++count;
  }
  return count ? sum / count : 0.0;
}

BalanceSummary Summarise(const std::vector<LevelRun>& runs, int levels, int seeds) {
  BalanceSummary summary;
  summary.levels = levels;
  summary.seeds = seeds;
  for (const LevelRun& run : runs) {
    // The figures by level are the numbered levels'; challenges are optional and stay in the CSV only.
    if (run.level < 1 || run.level > levels || run.type.rfind("Challenge", 0) == 0) continue;
    auto& perLevel = summary.figures[run.profile];
    // Gives a profile its full set of levels at its first counted run, so later code can index any
    // level; levels never reached keep `runs` at 0.
    perLevel.resize(static_cast<size_t>(levels));
    LevelFigures& f = perLevel[static_cast<size_t>(run.level - 1)];
    f.type = run.type;
    // Running means over the runs seen so far.
    const double n = ++f.runs;
    // Moves the mean by the new value's share of the difference: runs of 1 and then 3 attempts
    // give 1, then 1 + (3 - 1) / 2 = 2.
    f.meanAttempts += (static_cast<double>(run.attempts.size()) - f.meanAttempts) / n;
    f.meanCoinsAfter += (static_cast<double>(run.CoinsAfter()) - f.meanCoinsAfter) / n;
    if (!run.attempts.empty() && run.attempts.front().won) ++f.firstAttemptWins;
    if (run.Won()) ++f.won;
  }
  return summary;
}

std::string BalanceCsv(const std::vector<LevelRun>& runs) {
  std::string csv = "profile,seed,level,type,attempts,results,marks,coins_after,boosters\n";
  for (const LevelRun& r : runs) {
    csv += r.profile + "," + std::to_string(r.seed) + "," + std::to_string(r.level) + "," + r.type + "," +
           std::to_string(r.attempts.size()) + "," +
           Joined(r.attempts, [](const AttemptRow& a) { return std::string(a.won ? "Win" : "Fail"); }) + "," +
           Joined(r.attempts, [](const AttemptRow& a) { return a.marks; }) + "," + std::to_string(r.CoinsAfter()) +
           "," + Joined(r.attempts, [](const AttemptRow& a) { return a.boosters; }) + "\n";
  }
  return csv;
}

int RunBalance(const BalanceSettings& settings, std::FILE* out, std::FILE* progress) {
  std::string pattern = (std::filesystem::temp_directory_path() / "deskdarts-balance-XXXXXX").string();
  // mkdtemp creates the folder and writes its real name over the X's in `pattern`, so the path may
  // be taken from it only afterwards.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "deskdarts: no temporary folder for the balance runs\n");
    return 1;
  }
  const std::filesystem::path scratch = pattern;
  std::vector<Child> children;
  for (BotProfile profile : settings.profiles)
    for (int seed = 1; seed <= settings.seeds; ++seed)
      children.push_back({profile, seed, scratch / (std::string(BotProfileName(profile)) + "-" + std::to_string(seed))});

  const int total = static_cast<int>(children.size());
  const int jobs = std::max(settings.jobs, 1);
  size_t next = 0;
  int running = 0, finished = 0;
  bool spawnFailed = false;
  while (finished < total) {
    while (running < jobs && next < children.size()) {
      Child& c = children[next++];
      c.pid = Spawn(settings, c);
      if (c.pid == 0) {
        spawnFailed = true;
        c.done = true;
        c.status = -1;
        // A child that failed to start counts as finished, otherwise the outer loop would never
        // end.
        ++finished;
      } else {
        ++running;
      }
    }
    int levelsDone = 0;
    for (Child& c : children) {
      if (c.pid != 0 && !c.done) {
        int status = 0;
        // WNOHANG makes this return at once, with 0 while the child still runs. Once a child is
        // collected, `done` keeps its pid from being waited for again, as the system may reuse it.
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
          c.done = true;
          c.status = status;
          --running;
          ++finished;
        }
      }
      // An ended child counts as all its levels even if it gave up early, so the bar still reaches
      // 100%.
      levelsDone += c.done ? settings.levels : LevelsDone(c);
    }
    DrawProgress(progress, levelsDone, total * settings.levels, finished, total);
    if (finished < total) std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  std::fputc('\n', progress);

  std::vector<LevelRun> runs;
  int failedChildren = 0;
  for (const Child& c : children) {
    // Exit code 1 is a run that gave up on a level: its rows say where. Anything else did not play.
    const bool played = c.status >= 0 && WIFEXITED(c.status) && WEXITSTATUS(c.status) <= 1;
    // A start that failed (-1), a death by signal and an exit code above 1 all land here, and none
    // of their rows enter the figures.
    if (!played) {
      ++failedChildren;
      std::fprintf(stderr, "deskdarts: the %s run of seed %d did not finish; its log: %s\n", BotProfileName(c.profile),
                   c.seed, (c.folder / "log.txt").c_str());
      continue;
    }
    std::vector<LevelRun> mine = ParseRun(BotProfileName(c.profile), c.seed, ReadFile(c.Report()));
    runs.insert(runs.end(), mine.begin(), mine.end());
  }
  const BalanceSummary summary = Summarise(runs, settings.levels, settings.seeds);

  std::error_code ec;
  std::filesystem::create_directories(settings.out, ec);
  // The SVG is tried only after the CSV was written. A folder that could not be created shows up
  // here as a failed write.
  const bool written = WriteFile(settings.out / "balance.csv", BalanceCsv(runs)) &&
                       WriteFile(settings.out / "balance.svg", BalanceSvg(summary));
  if (!written) std::fprintf(stderr, "deskdarts: could not write the balance files into %s\n", settings.out.c_str());
  // The scratch folder stays when a child failed, because the messages above point to logs inside
  // it.
  if (!spawnFailed && failedChildren == 0) std::filesystem::remove_all(scratch, ec);

  std::fprintf(out, "level type     ");
  for (const auto& [profile, perLevel] : summary.figures) std::fprintf(out, " | %-6s 1st-win  tries  coins", profile.c_str());
  std::fprintf(out, "\n");
  for (int level = 1; level <= settings.levels; ++level) {
    std::string type;
    for (const auto& [profile, perLevel] : summary.figures)
      if (perLevel[static_cast<size_t>(level - 1)].runs) type = perLevel[static_cast<size_t>(level - 1)].type;
    std::fprintf(out, "%5d %-9s", level, type.c_str());
    for (const auto& [profile, perLevel] : summary.figures) {
      const LevelFigures& f = perLevel[static_cast<size_t>(level - 1)];
      std::fprintf(out, " | %3d runs %5.0f%% %6.2f %6.0f", f.runs, 100.0 * f.FirstAttemptWinRate(), f.meanAttempts,
                   f.meanCoinsAfter);
    }
    std::fprintf(out, "\n");
  }
  for (const auto& [profile, perLevel] : summary.figures)
    std::fprintf(out, "%s: first-attempt win rate, levels 2-9: %.0f%% (with an opponent: %.0f%%); level 2: %.0f%%\n",
                 profile.c_str(), 100.0 * summary.MeanFirstAttemptWinRate(profile, 2, 9, false),
                 100.0 * summary.MeanFirstAttemptWinRate(profile, 2, 9, true),
                 100.0 * summary.MeanFirstAttemptWinRate(profile, 2, 2, false));
  std::fprintf(out, "wrote %s and %s\n", (settings.out / "balance.csv").c_str(), (settings.out / "balance.svg").c_str());
  // A bot that gave up on a level does not make this fail; that is a result of the measurement.
  return spawnFailed || failedChildren || !written ? 1 : 0;
}

int RunBalanceCommand(const Options& options) {
  BalanceSettings settings;
  // The caller must have made sure that the number of levels was given.
  settings.levels = *options.balanceLevels;
  settings.seeds = options.balanceSeeds;
  if (options.botGiven) settings.profiles = {ParseBotProfile(options.bot).value_or(BotProfile::Expert)};
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown; one job is then used.
  settings.jobs = options.balanceJobs > 0 ? options.balanceJobs : static_cast<int>(std::max(cores, 1u));
  settings.out = options.balanceOut;
  std::error_code ec;
  // On Linux this link names the running executable, so the children run the same program whatever
  // the working directory or PATH.
  settings.binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "deskdarts: cannot find its own binary for the balance runs\n");
    return 1;
  }
  // The table goes to stdout and the progress bar to stderr, so redirecting the table leaves the
  // bar out of it.
  return RunBalance(settings, stdout, stderr);
}

}  // namespace app
