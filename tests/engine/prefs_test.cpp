#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A plain SQLite connection, for writing files as another program would and reading what was stored.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
  }
  // Each row's columns as text joined by '|'.
  std::vector<std::string> Rows(const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (i > 0) row += '|';
        const auto* text = sqlite3_column_text(stmt, i);
        row += text ? reinterpret_cast<const char*>(text) : "NULL";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Message of the PrefsError that `action` throws, or nullopt when it throws none.
std::optional<std::string> PrefsErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PrefsError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("deskdarts-prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// --- Behaviour shared by the file and the in-memory store ---

class PrefsStoreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { prefs_ = GetParam() ? Prefs::OpenFile(folder_.path() / "prefs.sqlite3") : Prefs::InMemory(); }
  TempFolder folder_;
  std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsStoreTest, RoundTripsEachKind) {
  const int32_t ints[] = {0, 1, -1, INT32_MAX, INT32_MIN};
  for (int32_t value : ints) {
    prefs_->SetInt("int", value);
    EXPECT_EQ(prefs_->GetInt("int", 7), value);
  }
  const float floats[] = {0.0f,     0.1f,    -2.5f,        FLT_MAX,
                          -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, std::numeric_limits<float>::infinity()};
  for (float value : floats) {
    prefs_->SetFloat("float", value);
    EXPECT_EQ(prefs_->GetFloat("float", 7.0f), value);
  }
  prefs_->SetFloat("float", -0.0f);
  EXPECT_TRUE(std::signbit(prefs_->GetFloat("float", 7.0f)));

  const std::string strings[] = {"", "Ada", "naïve ✓ 日本", std::string("nul\0inside", 10), std::string(5000, 'x')};
  for (const std::string& value : strings) {
    prefs_->SetString("string", value);
    EXPECT_EQ(prefs_->GetString("string", "default"), value);
  }
  // An empty view with no data is an empty key, not a NULL one.
  prefs_->SetString(std::string_view(), std::string_view());
  EXPECT_TRUE(prefs_->HasKey(""));
  EXPECT_EQ(prefs_->GetString("", "default"), "");
}

TEST_P(PrefsStoreTest, UnknownKeysGiveTheDefault) {
  prefs_->SetInt("Known", 3);
  EXPECT_FALSE(prefs_->HasKey("Unknown"));
  EXPECT_FALSE(prefs_->HasKey("known"));  // keys are case sensitive
  EXPECT_EQ(prefs_->GetInt("Unknown", -12), -12);
  EXPECT_EQ(prefs_->GetFloat("Unknown", 2.5f), 2.5f);
  EXPECT_EQ(prefs_->GetString("Unknown", "none"), "none");
  EXPECT_TRUE(prefs_->HasKey("Known"));
}

TEST_P(PrefsStoreTest, ALaterSetReplacesValueAndKind) {
  prefs_->SetInt("Key", 1);
  prefs_->SetInt("Key", 2);
  EXPECT_EQ(prefs_->GetInt("Key", 0), 2);

  prefs_->SetString("Key", "two");
  EXPECT_EQ(prefs_->GetString("Key", ""), "two");
  EXPECT_THROW(prefs_->GetInt("Key", 0), PrefsError);

  prefs_->SetFloat("Key", 2.5f);
  EXPECT_EQ(prefs_->GetFloat("Key", 0.0f), 2.5f);
  EXPECT_THROW(prefs_->GetString("Key", ""), PrefsError);

  prefs_->SetInt("Key", 3);
  EXPECT_EQ(prefs_->GetInt("Key", 0), 3);
  EXPECT_THROW(prefs_->GetFloat("Key", 0.0f), PrefsError);
}

TEST_P(PrefsStoreTest, ReadingAnotherKindThrowsNamingFileAndKey) {
  const std::string key = "GameDataManager.NextLevel";
  struct Case {
    std::function<void(Prefs&)> set;
    std::function<void(const Prefs&)> get;
    const char* message;
  };
  const Case cases[] = {
      {[&](Prefs& p) { p.SetString(key, "3"); }, [&](const Prefs& p) { p.GetInt(key, 0); },
       "holds a string, not an int"},
      {[&](Prefs& p) { p.SetFloat(key, 3); }, [&](const Prefs& p) { p.GetInt(key, 0); }, "holds a float, not an int"},
      {[&](Prefs& p) { p.SetInt(key, 3); }, [&](const Prefs& p) { p.GetFloat(key, 0); }, "holds an int, not a float"},
      {[&](Prefs& p) { p.SetString(key, "3"); }, [&](const Prefs& p) { p.GetFloat(key, 0); },
       "holds a string, not a float"},
      {[&](Prefs& p) { p.SetInt(key, 3); }, [&](const Prefs& p) { p.GetString(key, ""); },
       "holds an int, not a string"},
      {[&](Prefs& p) { p.SetFloat(key, 3); }, [&](const Prefs& p) { p.GetString(key, ""); },
       "holds a float, not a string"},
  };
  for (const Case& c : cases) {
    c.set(*prefs_);
    const auto message = PrefsErrorOf([&] { c.get(*prefs_); });
    ASSERT_TRUE(message.has_value()) << c.message;
    EXPECT_EQ(*message, "prefs: " + prefs_->Location() + ": key \"" + key + "\" " + c.message);
  }
}

TEST_P(PrefsStoreTest, NaNIsRefusedAndTheOldValueKept) {
  prefs_->SetFloat("Volume", 0.5f);
  const auto message = PrefsErrorOf([&] { prefs_->SetFloat("Volume", std::nanf("")); });
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("\"Volume\""), std::string::npos) << *message;
  EXPECT_EQ(prefs_->GetFloat("Volume", 0.0f), 0.5f);
}

TEST_P(PrefsStoreTest, SqlTextInKeysAndValuesIsStoredVerbatim) {
  const std::string texts[] = {
      "it's",
      "a;b",
      "\"quoted\"",
      "x'); DROP TABLE prefs; --",
      "k' OR '1'='1",
      "'; UPDATE prefs SET value = 0; SELECT '",
      "?1 ?2 :name @x $y",
  };
  for (const std::string& text : texts) prefs_->SetString(text, text + "=value");
  for (const std::string& text : texts) {
    EXPECT_EQ(prefs_->GetString(text, "missing"), text + "=value");
  }
  EXPECT_FALSE(prefs_->HasKey("k"));
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefsMemoryTest, EachInMemoryStoreIsPrivate) {
  auto first = Prefs::InMemory();
  auto second = Prefs::InMemory();
  first->SetInt("Level", 4);
  EXPECT_FALSE(second->HasKey("Level"));
  EXPECT_EQ(first->Location(), ":memory:");
}

// --- The file store ---

class PrefsFileTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.path() / "prefs.sqlite3"; }
  TempFolder folder_;
};

TEST_F(PrefsFileTest, KeepsTheDocumentedFormat) {
  {
    auto prefs = Prefs::OpenFile(File());
    prefs->SetInt("Level", 3);
    prefs->SetFloat("Volume", 0.25f);
    prefs->SetString("Name", "Ada");
  }
  RawDb db(File());
  EXPECT_EQ(db.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Level|int|integer|3", "Name|string|text|Ada", "Volume|float|real|0.25"}));
  EXPECT_EQ(db.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(db.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
            (std::vector<std::string>{"key|TEXT|0|1", "kind|TEXT|1|0", "value||0|0"}));
}

TEST_F(PrefsFileTest, ValuesSurviveReopening) {
  Prefs::OpenFile(File())->SetInt("Level", 9);
  auto prefs = Prefs::OpenFile(File());
  EXPECT_EQ(prefs->GetInt("Level", 0), 9);
  EXPECT_EQ(prefs->Location(), File().string());
}

TEST_F(PrefsFileTest, CreatesAMissingFolder) {
  const fs::path file = folder_.path() / "a" / "b" / "prefs.sqlite3";
  Prefs::OpenFile(file)->SetString("Name", "Ada");
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(Prefs::OpenFile(file)->GetString("Name", ""), "Ada");
}

TEST_F(PrefsFileTest, AnotherProcessSeesAValueSetWhileBothAreOpen) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // Fork before this process opens the file: a SQLite connection must not cross a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(go[1]);
    char byte = 0;
    int code = read(go[0], &byte, 1) == 1 ? 0 : 2;
    try {
      if (code == 0) Prefs::OpenFile(File())->SetInt("Score", 501);
    } catch (...) {
      code = 1;
    }
    _exit(code);
  }
  close(go[0]);
  auto prefs = Prefs::OpenFile(File());
  prefs->SetInt("Score", 1);
  EXPECT_EQ(prefs->GetInt("Score", 0), 1);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(prefs->GetInt("Score", 0), 501);
  EXPECT_EQ(Prefs::OpenFile(File())->GetInt("Score", 0), 501);
}

TEST_F(PrefsFileTest, AProcessKilledRightAfterASetLosesNothing) {
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[0]);
    try {
      auto prefs = Prefs::OpenFile(File());
      prefs->SetString("Name", "Ada");
      prefs->SetInt("Level", 12);
      if (write(done[1], "s", 1) != 1) _exit(2);
    } catch (...) {
      _exit(1);
    }
    for (;;) pause();
  }
  close(done[1]);
  char byte = 0;
  const bool setDone = read(done[0], &byte, 1) == 1;
  close(done[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(setDone) << "child status " << status;
  ASSERT_TRUE(WIFSIGNALED(status));

  auto prefs = Prefs::OpenFile(File());
  EXPECT_EQ(prefs->GetString("Name", ""), "Ada");
  EXPECT_EQ(prefs->GetInt("Level", 0), 12);
}

TEST_F(PrefsFileTest, ASetThatCannotBeStoredThrowsAndKeepsNothing) {
  auto prefs = Prefs::OpenFile(File());
  prefs->SetInt("Level", 1);
  RawDb other(File());
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock past the busy timeout

  const auto message = PrefsErrorOf([&] { prefs->SetInt("Level", 2); });
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(File().string()), std::string::npos) << *message;
  EXPECT_NE(message->find("key \"Level\" could not be stored"), std::string::npos) << *message;
  EXPECT_EQ(prefs->GetInt("Level", 0), 1);  // readers are not blocked by the writer

  other.Exec("ROLLBACK");
  prefs->SetInt("Level", 2);
  EXPECT_EQ(prefs->GetInt("Level", 0), 2);
}

TEST_F(PrefsFileTest, MalformedStoredValuesThrowNamingFileAndKey) {
  Prefs::OpenFile(File());
  {
    RawDb db(File());
    db.Exec(
        "INSERT INTO prefs VALUES ('Big', 'int', 4294967296), ('Bool', 'bool', 1), ('IntText', 'int', 'abc'),"
        " ('FloatText', 'float', 'x'), ('Huge', 'float', 1e300), ('Blob', 'string', x'00ff'),"
        " ('Whole', 'float', 3)");
  }
  auto prefs = Prefs::OpenFile(File());
  struct Case {
    const char* key;
    std::function<void()> get;
    const char* message;
  };
  const Case cases[] = {
      {"Big", [&] { prefs->GetInt("Big", 0); }, "holds an int outside the 32-bit range (4294967296)"},
      {"Bool", [&] { prefs->GetInt("Bool", 0); }, "holds an unknown kind \"bool\""},
      {"IntText", [&] { prefs->GetInt("IntText", 0); }, "is stored as int but its value is not an int"},
      {"FloatText", [&] { prefs->GetFloat("FloatText", 0); }, "is stored as float but its value is not a float"},
      {"Huge", [&] { prefs->GetFloat("Huge", 0); }, "holds a float outside the float range"},
      {"Blob", [&] { prefs->GetString("Blob", ""); }, "is stored as string but its value is not a string"},
  };
  for (const Case& c : cases) {
    const auto message = PrefsErrorOf(c.get);
    ASSERT_TRUE(message.has_value()) << c.key;
    EXPECT_NE(message->find("prefs: " + File().string() + ": key \"" + c.key + "\" " + c.message), std::string::npos)
        << *message;
  }
  EXPECT_EQ(prefs->GetFloat("Whole", 0), 3.0f);
}

// Bytes of a real prefs file holding a few values, closed (so its log is folded back in).
std::string PrefsFileBytes(const fs::path& folder) {
  const fs::path file = folder / "seed.sqlite3";
  {
    auto prefs = Prefs::OpenFile(file);
    prefs->SetInt("Level", 3);
    prefs->SetString("Name", "Ada");
  }
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  return bytes;
}

TEST_F(PrefsFileTest, RefusesFilesThatAreNotPrefsDatabasesAndLeavesThemAsTheyWere) {
  const std::string valid = PrefsFileBytes(folder_.path());
  ASSERT_GE(valid.size(), 3u * 4096);
  std::mt19937 random(12345);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());

  const auto edited = [&](const std::function<void(std::string&)>& edit) {
    std::string bytes = valid;
    edit(bytes);
    return bytes;
  };
  const auto rawDatabase = [&](const char* sql) {
    const fs::path seed = folder_.path() / "raw.sqlite3";
    RawDb(seed).Exec(sql);
    std::string bytes = ReadBytes(seed);
    fs::remove(seed);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"random bytes", noise, "(file is not a database)"},
      {"text file", "volume=3\nname=Ada\n", "(file is not a database)"},
      {"one byte", "\n", "(file is not a database)"},  // SQLite alone would take it for an empty database
      {"garbled magic", edited([](std::string& b) { b.replace(0, 6, "SQLitf"); }), "(file is not a database)"},
      {"garbled page size", edited([](std::string& b) {
         b[16] = 3;
         b[17] = 0;
       }),
       "(file is not a database)"},
      {"header cut short", valid.substr(0, 60), "(database disk image is malformed)"},
      {"first page cut short", valid.substr(0, 1000), "(database disk image is malformed)"},
      {"damaged table page", edited([](std::string& b) { std::fill(b.begin() + 4096, b.begin() + 8192, '\xff'); }),
       "(damaged: Page 2: "},
      {"other tables", rawDatabase("CREATE TABLE scores(name, points)"), "(it holds other tables and no prefs table)"},
      {"prefs of another shape", rawDatabase("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"),
       "(its prefs table is not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value))"},
      {"prefs is a view", rawDatabase("CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t"),
       "(its prefs entry is not a table)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File(), c.bytes);
    const auto message = PrefsErrorOf([&] { Prefs::OpenFile(File()); });
    ASSERT_TRUE(message.has_value());
    const std::string head = "prefs: " + File().string() + " is not a prefs database " + c.reason;
    EXPECT_EQ(message->substr(0, head.size()), head);
    EXPECT_TRUE(message->ends_with("); it was left as it was")) << *message;
    EXPECT_EQ(ReadBytes(File()), c.bytes);
    EXPECT_EQ(FolderNames(folder_.path()), std::vector<std::string>{"prefs.sqlite3"});
  }
}

TEST_F(PrefsFileTest, APathThatCannotBeOpenedThrowsNamingIt) {
  WriteBytes(folder_.path() / "plain", "x");
  const fs::path paths[] = {folder_.path(), folder_.path() / "plain" / "prefs.sqlite3"};
  for (const fs::path& path : paths) {
    const auto message = PrefsErrorOf([&] { Prefs::OpenFile(path); });
    ASSERT_TRUE(message.has_value()) << path;
    EXPECT_NE(message->find(path.string()), std::string::npos) << *message;
  }
  EXPECT_EQ(ReadBytes(folder_.path() / "plain"), "x");
}

TEST(PrefsDefaultFileTest, FollowsXdgDataHomeThenHome) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  const auto savedXdg = saved("XDG_DATA_HOME");
  const auto savedHome = saved("HOME");

  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/data/deskdarts/prefs.sqlite3"},
      {nullptr, "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
      {"", "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
      {"relative/data", "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
  };
  setenv("HOME", "/home/ada", 1);
  for (const Case& c : cases) {
    restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    EXPECT_EQ(Prefs::DefaultFile(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  restore("XDG_DATA_HOME", savedXdg);
  restore("HOME", savedHome);
}

}  // namespace
}  // namespace engine
