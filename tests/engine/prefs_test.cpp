/*
 * Tests the Prefs key-value store from outside: through its own calls, through a second SQLite
 * connection, and through the files it leaves on disk. One parameterized fixture runs the shared
 * rules against both a file and an in-memory store, while the file fixtures add a temporary
 * folder, hand-damaged databases and forked children that are killed or run in their own mounts. A
 * store normally holds its file exclusively, so a test must close one store before it opens the
 * next, or ask for shared options. Forked children report through pipes and exit codes and leave
 * by _exit, because unwinding would run the fixture's destructor and delete the folder the parent
 * still uses.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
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
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string rather than an error, so a missing file
// shows up as a mismatch in the caller's comparison.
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
  // directory_iterator promises no order, so the names are sorted to be comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// A plain SQLite connection, for writing files as another program would and reading what was stored.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    // sqlite3_open creates the file when it is missing. ADD_FAILURE marks the test failed but does
    // not stop it, so the code after it still runs.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  // Closing matters to the callers: when this is the last connection to a WAL database, SQLite
  // folds the log into the main file and deletes the log. Several tests read the raw file right
  // after this runs, others read it before on purpose.
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // SQLite allocates the message, so SQLite must free it; on success the pointer is still null
    // and the call does nothing.
    sqlite3_free(error);
  }
  // Each row's columns as text joined by '|'.
  std::vector<std::string> Rows(const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    // After a failed prepare the statement is null, the first step returns an error instead of a
    // row, and the result is empty.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (i > 0) row += '|';
        // SQLite returns a null pointer for an SQL NULL, which is written here as the word NULL. A
        // row holding 1 and NULL becomes "1|NULL", so a text value "NULL" would look the same.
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
  // Other exception types pass through to the caller, so an unexpected error fails the test
  // instead of being mistaken for the expected one.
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
    // The process id separates test programs running at the same time and the counter separates
    // folders within one of them, as in "-4711-0" and "-4711-1".
    path_ = fs::temp_directory_path() /
            ("deskdarts-prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so an earlier process that died before its cleanup may have left a
    // folder of this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The overload with an error code does not throw on a filesystem error, which matters in a
    // destructor that may run while a failed test unwinds.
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
  // Declared before the store so that it is destroyed after it: members go in reverse order, so
  // the database is closed before its folder is deleted.
  TempFolder folder_;
  std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsStoreTest, RoundTripsEachKind) {
  const int32_t ints[] = {0, 1, -1, INT32_MAX, INT32_MIN};
  // The default 7 is not among the values, so a set that was lost cannot pass as a successful
  // read.
  for (int32_t value : ints) {
    prefs_->SetInt("int", value);
    EXPECT_EQ(prefs_->GetInt("int", 7), value);
  }
  // The comparison is exact, without a tolerance. Every float, down to the smallest denormal,
  // converts to a double and back unchanged, so 0.1f must return with the same bits. Infinity is a
  // legal value here, unlike NaN.
  const float floats[] = {0.0f,     0.1f,    -2.5f,        FLT_MAX,
                          -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, std::numeric_limits<float>::infinity()};
  for (float value : floats) {
    prefs_->SetFloat("float", value);
    EXPECT_EQ(prefs_->GetFloat("float", 7.0f), value);
  }
  // -0.0f compares equal to 0.0f, so EXPECT_EQ could not notice a lost sign; the sign bit is
  // checked instead.
  prefs_->SetFloat("float", -0.0f);
  EXPECT_TRUE(std::signbit(prefs_->GetFloat("float", 7.0f)));

  // The length 10 covers "nul", the zero byte and "inside" (3 + 1 + 6). Without it the string
  // would end at the zero byte and the case would not test embedded zeros.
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

// A key holds one value of one kind at a time. Setting another kind replaces both, and a getter of
// the former kind then throws: its default stands in for an absent key, not for one of the wrong
// kind.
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
  // All cases write the same key, so each one relies on a set replacing the kind left by the case
  // before. No cleanup is needed between them.
  for (const Case& c : cases) {
    c.set(*prefs_);
    const auto message = PrefsErrorOf([&] { c.get(*prefs_); });
    ASSERT_TRUE(message.has_value()) << c.message;
    // The whole text is compared, and the location part differs between the two stores: a path for
    // the file, ":memory:" for the other.
    EXPECT_EQ(*message, "prefs: " + prefs_->Location() + ": key \"" + key + "\" " + c.message);
  }
}

// SQLite has no stored NaN and turns one into NULL, which could not be read back as a float. The
// set therefore has to fail, name the key, and leave the earlier 0.5 readable.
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
  // All texts are written before any is read. If one of them ran as SQL, the damage would show in
  // the others: a dropped table or an UPDATE setting every value to 0 would break the reads in the
  // second loop.
  for (const std::string& text : texts) prefs_->SetString(text, text + "=value");
  for (const std::string& text : texts) {
    EXPECT_EQ(prefs_->GetString(text, "missing"), text + "=value");
  }
  // Spliced into a statement, the text "k' OR '1'='1" would end its literal after k. The key "k"
  // must therefore not exist.
  EXPECT_FALSE(prefs_->HasKey("k"));
}

// Bool() gives false and true, which become the suffixes "Memory" and "File" in the test names.
// gtest expands the suite after all tests are registered, so the TEST_P batch tests further down
// run for both stores as well.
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
  // Stores that share the file with another connection, as tools do.
  static Prefs::OpenOptions Shared() {
    // By default a second store on the same file is refused. That refusal applies between stores:
    // a RawDb can still open a file that an exclusive store holds, which is why some tests here
    // use one without these options.
    Prefs::OpenOptions options;
    options.exclusive = false;
    return options;
  }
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
  // 0.25 is exact in binary, so it prints without rounding digits. typeof shows that each value is
  // kept in SQLite's own type for its kind, not converted to text.
  EXPECT_EQ(db.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Level|int|integer|3", "Name|string|text|Ada", "Volume|float|real|0.25"}));
  EXPECT_EQ(db.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  // The value column has no declared type, so SQLite applies no conversion and keeps integer, real
  // and text as given. The key column shows notnull 0 although it is the primary key: SQLite
  // allows NULL in a TEXT primary key, which is why NULL keys appear among the damaged files
  // below. The column name notnull is quoted because it is also an SQL keyword.
  EXPECT_EQ(db.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
            (std::vector<std::string>{"key|TEXT|0|1", "kind|TEXT|1|0", "value||0|0"}));
}

TEST_F(PrefsFileTest, ValuesSurviveReopening) {
  // The temporary store dies at the end of this statement, which closes the file before the next
  // line opens it again.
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
    // Blocks until the parent has stored its own value, so the order is fixed: 1 first, then 501.
    // The child closed its copy of the write end above, so if the parent dies the read returns 0
    // and the code becomes 2 instead of the child hanging.
    int code = read(go[0], &byte, 1) == 1 ? 0 : 2;
    try {
      if (code == 0) Prefs::OpenFile(File(), Shared())->SetInt("Score", 501);
    } catch (...) {
      code = 1;
    }
    _exit(code);
  }
  close(go[0]);
  auto prefs = Prefs::OpenFile(File(), Shared());
  prefs->SetInt("Score", 1);
  EXPECT_EQ(prefs->GetInt("Score", 0), 1);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  // The parent's store was open and had already read 1 for this key, so getting 501 shows that
  // reads go to the database and not to a value remembered from before.
  EXPECT_EQ(prefs->GetInt("Score", 0), 501);
  EXPECT_EQ(Prefs::OpenFile(File(), Shared())->GetInt("Score", 0), 501);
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
      // Sent after both sets have returned, so the kill cannot arrive before the store has claimed
      // to hold the values.
      if (write(done[1], "s", 1) != 1) _exit(2);
    } catch (...) {
      _exit(1);
    }
    // Keeps the store open until the kill. Returning would close it, and an orderly close could
    // write out what a crash would lose.
    for (;;) pause();
  }
  // The parent must drop its own write end; otherwise the read below would wait forever if the
  // child ended without sending its byte.
  close(done[1]);
  char byte = 0;
  const bool setDone = read(done[0], &byte, 1) == 1;
  close(done[0]);
  // Comes before the assertions, because an assertion that left the test early would leave the
  // child paused for good.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(setDone) << "child status " << status;
  // Confirms that the child died from the signal. A normal exit would mean the crash was never
  // tested.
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

  // The set waits out the busy timeout before it gives up, so this line takes as long as that
  // timeout.
  const auto message = PrefsErrorOf([&] { prefs->SetInt("Level", 2); });
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(File().string()), std::string::npos) << *message;
  EXPECT_NE(message->find("key \"Level\" could not be stored"), std::string::npos) << *message;
  EXPECT_EQ(prefs->GetInt("Level", 0), 1);  // readers are not blocked by the writer

  other.Exec("ROLLBACK");
  // The same store must work again once the lock is gone; one failed set must not leave it
  // unusable.
  prefs->SetInt("Level", 2);
  EXPECT_EQ(prefs->GetInt("Level", 0), 2);
}

TEST_F(PrefsFileTest, MalformedValuesWrittenByAnotherConnectionThrowNamingFileAndKey) {
  // Opened before the bad rows go in. Opening checks the rows and moves a damaged file aside, as
  // the tests further down show, so rows added first would be gone. Added afterwards, they reach
  // the getters' own checks.
  auto prefs = Prefs::OpenFile(File(), Shared());
  {
    RawDb db(File());
    // 4294967296 is 2^32: cut to 32 bits it would become 0 and pass for a real setting, so it must
    // be reported. 1e300 fits a double but lies far beyond FLT_MAX, about 3.4e38.
    db.Exec(
        "INSERT INTO prefs VALUES ('Big', 'int', 4294967296), ('Bool', 'bool', 1), ('IntText', 'int', 'abc'),"
        " ('FloatText', 'float', 'x'), ('Huge', 'float', 1e300), ('Blob', 'string', x'00ff'),"
        " ('Whole', 'float', 3)");
  }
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
  // The untyped column keeps the whole number 3 as an integer even though its kind is float. The
  // getter accepts it, since no information is lost.
  EXPECT_EQ(prefs->GetFloat("Whole", 0), 3.0f);
}

// Bytes of a real prefs file holding a few values, closed (so its log is folded back in).
std::string PrefsFileBytes(const fs::path& folder) {
  const fs::path file = folder / "seed.sqlite3";
  {
    auto prefs = Prefs::OpenFile(file);
    prefs->SetInt("GameDataManager.NextLevel", 37);
    prefs->SetInt("GameDataManager.CurrencyCount", 4200);
    prefs->SetString("GameDataManager.CurrentSkin", "3");
  }
  // Read only after the block above has closed the store. Before that, the values could still sit
  // in the log and be missing from these bytes.
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  fs::remove(file.string() + ".lock");
  return bytes;
}

// SQLite's full check of a file, as another program would run it.
bool IntegrityOk(const fs::path& file) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      ok = sqlite3_step(stmt) == SQLITE_ROW &&
           std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok" &&
           sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Must come before the close, which refuses to release a connection with an unfinished
    // statement. It accepts the null pointer left by a failed prepare.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ok;
}

// FNV-1a: the kept file must be the damaged one, byte for byte.
uint64_t Checksum(const std::string& bytes) {
  uint64_t hash = 14695981039346656037u;
  // The bytes are taken as unsigned: a signed 0xff would widen to 64 one-bits and change the whole
  // hash instead of its low byte. The multiplication wraps modulo 2^64, which is well defined for
  // unsigned types.
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211u;
  return hash;
}

// Page `page` (from 1) of a database image, and the root page of `name` in it.
int RootPage(const fs::path& folder, const std::string& bytes, const char* name) {
  const fs::path file = folder / "look.sqlite3";
  WriteBytes(file, bytes);
  const std::string sql = std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + name + "'";
  // The temporary connection closes at the end of this statement, before the file is removed.
  const auto rows = RawDb(file).Rows(sql.c_str());
  fs::remove(file);
  // SQLite numbers pages from 1, so 0 is free to mean that the name was not found. The caller
  // turns that into a failure by requiring a page above 1.
  return rows.empty() ? 0 : std::stoi(rows.front());
}

// The game's kinds for the checks of the rows: only the two keys these tests use.
std::optional<Prefs::Kind> GameKinds(std::string_view key) {
  if (key == "GameDataManager.NextLevel" || key == "GameDataManager.CurrencyCount") return Prefs::Kind::Int;
  if (key == "GameDataManager.CurrentSkin") return Prefs::Kind::String;
  return std::nullopt;
}

class PrefsDamagedFileTest : public PrefsFileTest {
 protected:
  Prefs::OpenOptions GameOptions() const {
    Prefs::OpenOptions options;
    options.expectedKind = GameKinds;
    return options;
  }
  // Opens `bytes` as the store (with `wal` as its log when given) and checks that the file was moved aside
  // whole, that the store starts empty, and that nothing else was left behind. Returns the reason.
  std::string ExpectMovedAside(const std::string& bytes, const std::string& wal = "") {
    // Wipes the whole folder, so callers must hold everything they need in memory by now. In
    // return each call starts clean, without files kept from an earlier one.
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    WriteBytes(File(), bytes);
    if (!wal.empty()) WriteBytes(File().string() + "-wal", wal);
    std::unique_ptr<Prefs> prefs;
    // Damage must not surface as an exception: opening succeeds with a fresh store, and
    // Recovered() tells what happened. An error here and an accepted file are separate failures,
    // and both end the helper early because the checks below need a recovery.
    const auto error = PrefsErrorOf([&] { prefs = Prefs::OpenFile(File(), GameOptions()); });
    if (error) {
      ADD_FAILURE() << *error;
      return "";
    }
    if (!prefs->Recovered()) {
      ADD_FAILURE() << "accepted";
      return "";
    }
    // Copied out because the store is destroyed below while the kept path and the reason are still
    // needed.
    const Prefs::Recovery recovery = *prefs->Recovered();
    EXPECT_EQ(recovery.keptAs.parent_path(), folder_.path());
    EXPECT_TRUE(recovery.keptAs.filename().string().starts_with("prefs.sqlite3.damaged-")) << recovery.keptAs;
    const std::string kept = ReadBytes(recovery.keptAs);
    EXPECT_EQ(kept.size(), bytes.size());
    EXPECT_EQ(Checksum(kept), Checksum(bytes));
    if (!wal.empty()) {
      EXPECT_EQ(Checksum(ReadBytes(recovery.keptAs.string() + "-wal")), Checksum(wal));
    }
    // A fresh store that works, and the next launch keeps it.
    EXPECT_FALSE(prefs->HasKey("GameDataManager.NextLevel"));
    prefs->SetInt("GameDataManager.NextLevel", 2);
    // Releases the file, as the default options would refuse a second store on it.
    prefs.reset();
    auto again = Prefs::OpenFile(File(), GameOptions());
    EXPECT_FALSE(again->Recovered().has_value());
    EXPECT_EQ(again->GetInt("GameDataManager.NextLevel", 1), 2);
    // Checked again after the second launch, which must neither overwrite nor reuse the kept file.
    EXPECT_EQ(Checksum(ReadBytes(recovery.keptAs)), Checksum(bytes));
    return recovery.reason;
  }
};

TEST_F(PrefsDamagedFileTest, EachDamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
  const std::string valid = PrefsFileBytes(folder_.path());
  // At least three pages of 4096 bytes are needed: page 1 with the schema, one for the table and
  // one for the index on its key. The cases below damage each of them separately.
  ASSERT_GE(valid.size(), 3u * 4096);
  const int tablePage = RootPage(folder_.path(), valid, "prefs");
  const int indexPage = RootPage(folder_.path(), valid, "sqlite_autoindex_prefs_1");
  ASSERT_GT(tablePage, 1);
  ASSERT_GT(indexPage, 1);
  // A fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());

  // Edits a copy and leaves `valid` as it was, so no case sees the damage of another.
  const auto edited = [&](const std::function<void(std::string&)>& edit) {
    std::string bytes = valid;
    edit(bytes);
    return bytes;
  };
  // One bit of the level's key flipped where `page` holds it.
  const auto keyBitFlipped = [&](int page) {
    return edited([page](std::string& b) {
      // Pages count from 1, so page 2 starts at offset 4096 and ends before 8192.
      const size_t start = static_cast<size_t>(page - 1) * 4096;
      const size_t at = b.find("NextLevel", start);
      // The key must lie inside the wanted page. A find that runs into a later page or returns
      // npos also fails here, so the flip cannot silently land in the wrong copy.
      ASSERT_LT(at, start + 4096);
      // Turns "NextLevel" into "OextLevel" ('N' is 0x4E, 0x4F is 'O'). The page still parses, but
      // table and index now disagree about the key, which only a check comparing the two can
      // notice.
      b[at] = static_cast<char>(b[at] ^ 0x01);
    });
  };
  // A store of the right shape written by another program, holding `rows`.
  const auto withRows = [&](const char* rows) {
    const fs::path seed = folder_.path() / "raw.sqlite3";
    {
      RawDb db(seed);
      // The same shape as the store's own table. Opening therefore gets past the schema check, and
      // the reason it reports must come from the rows.
      db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
      db.Exec((std::string("INSERT INTO prefs VALUES ") + rows).c_str());
    }
    std::string bytes = ReadBytes(seed);
    fs::remove(seed);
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
    const char* reason;  // the start of what the recovery says
  };
  const Case cases[] = {
      {"random bytes", noise, "file is not a database"},
      {"text file", "volume=3\nname=Ada\n", "file is not a database"},
      {"one byte", "\n", "file is not a database"},  // SQLite alone would take it for an empty database
      {"garbled magic", edited([](std::string& b) { b.replace(0, 6, "SQLitf"); }), "file is not a database"},
      {"garbled page size", edited([](std::string& b) {
         // Bytes 16 and 17 of an SQLite header hold the page size, high byte first. 3 and 0 give
         // 768, which is not a power of two and so cannot be a page size.
         b[16] = 3;
         b[17] = 0;
       }),
       "file is not a database"},
      {"header cut short", valid.substr(0, 60), "database disk image is malformed"},
      {"first page cut short", valid.substr(0, 1000), "database disk image is malformed"},
      {"truncated after the schema", valid.substr(0, 4096), ""},
      {"damaged table page",
       edited([&](std::string& b) {
         // For table page 2 this overwrites offsets 4096 to 8191 with 0xff and leaves the schema
         // on page 1 intact, so the damage appears only once the table itself is read.
         std::fill(b.begin() + (tablePage - 1) * 4096, b.begin() + tablePage * 4096, '\xff');
       }),
       ""},
      {"a bit flipped in a key in the table", keyBitFlipped(tablePage), "damaged: "},
      {"a bit flipped in a key in the index", keyBitFlipped(indexPage), "damaged: "},
      {"other tables", rawDatabase("CREATE TABLE scores(name, points)"), "it holds other tables and no prefs table"},
      {"prefs of another shape", rawDatabase("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"),
       "its prefs table is not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"},
      {"prefs is a view", rawDatabase("CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t"),
       "its prefs entry is not a table"},
      {"a known key of another kind", withRows("('GameDataManager.NextLevel', 'string', '7')"),
       "key \"GameDataManager.NextLevel\" holds a string, not an int"},
      {"an unknown kind", withRows("('Volume', 'bool', 1)"), "key \"Volume\" holds an unknown kind \"bool\""},
      {"an int that is text", withRows("('Level', 'int', 'abc')"),
       "key \"Level\" is stored as int but its value (text) is not an int"},
      {"a NULL value", withRows("('GameDataManager.CurrencyCount', 'int', NULL)"),
       "key \"GameDataManager.CurrencyCount\" is stored as int but its value (null) is not an int"},
      // SQLite keeps a NaN as NULL; as text it is no float either.
      {"a NaN float", withRows("('Volume', 'float', 0.0 / 0.0)"),
       "key \"Volume\" is stored as float but its value (null) is not a float"},
      {"a NaN written as text", withRows("('Volume', 'float', 'NaN')"),
       "key \"Volume\" is stored as float but its value (text) is not a float"},
      {"a huge int", withRows("('GameDataManager.CurrencyCount', 'int', 4294967296)"),
       "key \"GameDataManager.CurrencyCount\" is stored as int but its value (integer) is not an int (4294967296 "
       "is outside the 32-bit range)"},
      {"a huge float", withRows("('Volume', 'float', 1e300)"),
       "key \"Volume\" is stored as float but its value (real) is not a float (outside the float range)"},
      {"a NULL key", withRows("(NULL, 'int', 1)"), "a key is null, not text"},
      {"a key that is a blob", withRows("(x'00ff', 'int', 1)"), "a key is blob, not text"},
      {"a string that is a blob", withRows("('GameDataManager.CurrentSkin', 'string', x'00ff')"),
       "key \"GameDataManager.CurrentSkin\" is stored as string but its value (blob) is not a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reason = ExpectMovedAside(c.bytes);
    // Only the start is compared, so a case fixes the kind of damage and leaves the detail after
    // it open, such as what follows "damaged: ".
    EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
  }
}

TEST_F(PrefsDamagedFileTest, AFileDamagedInItsLogIsMovedAsideWithTheLog) {
  // A killed run leaves its last values in the -wal file; a wrong kind there is damage like any other.
  const fs::path source = folder_.path() / "source" / "prefs.sqlite3";
  {
    Prefs::OpenOptions options;
    auto prefs = Prefs::OpenFile(source, options);
    prefs->SetInt("GameDataManager.NextLevel", 5);
  }
  std::string main, wal;
  {
    RawDb db(source);
    db.Exec("PRAGMA journal_mode=WAL");
    // A legal row on its own: the kind is known and the value is an integer. Only the expected
    // kinds reject it, as they want a string for this key.
    db.Exec("INSERT INTO prefs VALUES ('GameDataManager.CurrentSkin', 'int', 3)");
    // Both files are read while the connection is still open. Closing it would fold the log into
    // the main file and delete it, leaving no log to test with. The main file alone looks valid,
    // so the damage is found only if the log is read too.
    main = ReadBytes(source);
    wal = ReadBytes(source.string() + "-wal");
    ASSERT_FALSE(wal.empty());
  }
  const std::string reason = ExpectMovedAside(main, wal);
  EXPECT_EQ(reason, "key \"GameDataManager.CurrentSkin\" holds an int, not a string");
}

TEST_F(PrefsDamagedFileTest, EveryBitFlipTheFullCheckFindsIsMovedAside) {
  const std::string valid = PrefsFileBytes(folder_.path());
  // The bytes that hold something in the pages of the table and its index (the rest is free space).
  std::vector<size_t> used;
  // Starts behind page 1, so the header and schema are not hit.
  for (size_t at = 4096; at < valid.size(); ++at)
    if (valid[at] != 0) used.push_back(at);
  std::mt19937 random(2024);
  int flagged = 0;
  for (int n = 0; n < 99; ++n) {
    std::string bytes = valid;
    // mt19937 yields the same numbers on every platform, and the plain remainder keeps that
    // property, whereas the library's distributions may differ. The 99 flips are thus the same
    // everywhere.
    const size_t at = used[random() % used.size()];
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    const fs::path probe = folder_.path() / "probe.sqlite3";
    WriteBytes(probe, bytes);
    // A flip may make the file unreadable outright; that is damage too.
    const bool sound = IntegrityOk(probe);
    fs::remove(probe);
    // A flip the full check does not report proves nothing here: it may, for instance, have
    // changed one valid value into another.
    if (sound) continue;
    ++flagged;
    SCOPED_TRACE("flip at byte " + std::to_string(at));
    ExpectMovedAside(bytes);
  }
  // Guards against an empty test: if nearly every flip were skipped as sound, the loop would pass
  // without having checked much.
  EXPECT_GT(flagged, 30);
}

TEST_F(PrefsFileTest, APathThatCannotBeOpenedThrowsNamingIt) {
  WriteBytes(folder_.path() / "plain", "x");
  // Two ways to fail: the path is itself a folder, and its parent is a plain file, so no folder
  // can be created there. These are errors of the path, not damage, so they throw and nothing is
  // moved aside.
  const fs::path paths[] = {folder_.path(), folder_.path() / "plain" / "prefs.sqlite3"};
  for (const fs::path& path : paths) {
    const auto message = PrefsErrorOf([&] { Prefs::OpenFile(path); });
    ASSERT_TRUE(message.has_value()) << path;
    EXPECT_NE(message->find(path.string()), std::string::npos) << *message;
  }
  EXPECT_EQ(ReadBytes(folder_.path() / "plain"), "x");
}

// --- Batches ---

TEST_P(PrefsStoreTest, ABatchCommitsOnceAndItsReadsSeeItsSets) {
  prefs_->SetInt("Coins", 10);
  // The count is static and shared by all stores of the process, so only the difference from this
  // point means anything.
  const int64_t before = Prefs::CommitCount();
  {
    Prefs::Batch batch(*prefs_);
    // The read must see the store's own uncommitted sets for such updates to work: 10 + 5 gives
    // 15, which is checked again before the commit.
    prefs_->SetInt("Coins", prefs_->GetInt("Coins", 0) + 5);
    {
      Prefs::Batch inner(*prefs_);  // joins
      prefs_->SetInt("Level", 2);
      EXPECT_TRUE(prefs_->InBatch());
    }
    EXPECT_EQ(prefs_->GetInt("Coins", 0), 15);
    EXPECT_EQ(prefs_->GetInt("Level", 0), 2);
    // The inner batch has ended by now and must not have committed; that is left to the outermost
    // one.
    EXPECT_EQ(Prefs::CommitCount(), before);
  }
  EXPECT_FALSE(prefs_->InBatch());
  EXPECT_EQ(Prefs::CommitCount(), before + 1);
  { Prefs::Batch empty(*prefs_); }  // sets nothing, writes nothing
  EXPECT_EQ(Prefs::CommitCount(), before + 1);
  EXPECT_EQ(prefs_->GetInt("Coins", 0), 15);
  EXPECT_EQ(prefs_->GetInt("Level", 0), 2);
}

TEST_P(PrefsStoreTest, ABatchLeftByAnExceptionKeepsNoneOfItsSets) {
  prefs_->SetInt("Coins", 10);
  prefs_->SetInt("Level", 1);
  const int64_t before = Prefs::CommitCount();
  // Left by an exception at once, and an inner batch left by one that the outer batch caught.
  const std::function<void()> ways[] = {
      [&] {
        Prefs::Batch batch(*prefs_);
        prefs_->SetInt("Coins", 99);
        prefs_->SetString("New", "x");
        throw std::runtime_error("level end failed");
      },
      [&] {
        // The inner exception is caught inside, so nothing in this lambda itself lets one out. The
        // throw expected below must come from the store or the outer batch: once a joined part has
        // failed, the whole batch is lost, and the caller has to learn that its sets were not
        // kept.
        Prefs::Batch batch(*prefs_);
        prefs_->SetInt("Coins", 99);
        try {
          Prefs::Batch inner(*prefs_);
          prefs_->SetInt("Level", 2);
          throw std::runtime_error("part failed");
        } catch (const std::runtime_error&) {
        }
        prefs_->SetString("New", "x");
      },
  };
  // Both ways must end in the same state as before, so the second starts from the same values as
  // the first.
  for (const auto& way : ways) {
    EXPECT_ANY_THROW(way());
    EXPECT_FALSE(prefs_->InBatch());
    EXPECT_EQ(prefs_->GetInt("Coins", 0), 10);
    EXPECT_EQ(prefs_->GetInt("Level", 0), 1);
    EXPECT_FALSE(prefs_->HasKey("New"));
  }
  EXPECT_EQ(Prefs::CommitCount(), before);
  // The store works on afterwards.
  prefs_->SetInt("Coins", 11);
  EXPECT_EQ(prefs_->GetInt("Coins", 0), 11);
}

TEST_F(PrefsFileTest, AnotherConnectionSeesABatchWholeOrNotAtAll) {
  auto prefs = Prefs::OpenFile(File(), Shared());
  prefs->SetInt("Coins", 10);
  RawDb other(File());
  {
    Prefs::Batch batch(*prefs);
    prefs->SetInt("Coins", 60);
    prefs->SetInt("Level", 2);
    // Level is absent and Coins still 10 for the other connection, while the store's own reads
    // would already give the new values.
    EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"), std::vector<std::string>{"Coins|10"});
  }
  EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Coins|60", "Level|2"}));
}

TEST_F(PrefsFileTest, AProcessKilledInsideABatchLeavesNoneOfIt) {
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[0]);
    try {
      auto prefs = Prefs::OpenFile(File());
      prefs->SetInt("Level", 4);
      // Opened after Level 4 was committed, so the two outcomes can be told apart: the 4 must
      // survive, and the 5 and the Coins must not.
      Prefs::Batch batch(*prefs);
      prefs->SetInt("Coins", 500);
      prefs->SetInt("Level", 5);
      if (write(done[1], "s", 1) != 1) _exit(2);
      // Pauses inside the scope of the batch, so the kill finds it still open and its end never
      // runs.
      for (;;) pause();
    } catch (...) {
      _exit(1);
    }
  }
  close(done[1]);
  char byte = 0;
  const bool setDone = read(done[0], &byte, 1) == 1;
  close(done[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(setDone) << "child status " << status;

  auto prefs = Prefs::OpenFile(File());
  EXPECT_EQ(prefs->GetInt("Level", 0), 4);
  EXPECT_FALSE(prefs->HasKey("Coins"));
}

TEST_F(PrefsFileTest, ACheckpointPutsEveryValueInTheFileItself) {
  const fs::path copy = folder_.path() / "copy" / "prefs.sqlite3";
  // Copies the main file without its log, so the copy shows just what has reached the file itself.
  // The old copy is removed first because copy_file fails when its target exists.
  const auto copyAlone = [&] {
    fs::create_directories(copy.parent_path());
    fs::remove(copy);
    fs::copy_file(File(), copy);
    return Prefs::OpenFile(copy, Shared());
  };
  auto prefs = Prefs::OpenFile(File());
  prefs->SetInt("Level", 7);
  {
    Prefs::Batch batch(*prefs);
    prefs->SetInt("Coins", 300);
    prefs->Checkpoint();  // waits for the commit
    EXPECT_FALSE(copyAlone()->HasKey("Coins"));
  }
  // No second Checkpoint call is made: the one requested inside the batch must have run at the
  // commit. The original store is still open, so closing cannot have folded the log in either.
  auto copied = copyAlone();
  EXPECT_EQ(copied->GetInt("Level", 0), 7);
  EXPECT_EQ(copied->GetInt("Coins", 0), 300);
}

TEST_F(PrefsFileTest, OpeningFoldsInTheLogAKilledRunLeft) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      Prefs::OpenFile(File())->SetInt("Level", 8);
      // Level was folded in when the temporary store above closed. Coins is written by a second
      // store that is never closed, so it stays in the log.
      auto prefs = Prefs::OpenFile(File());
      prefs->SetInt("Coins", 40);
      _exit(0);  // no close: the value is only in the log
    } catch (...) {
      _exit(1);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Proves the starting state: without a filled log, the rest would pass without testing anything.
  ASSERT_GT(fs::file_size(File().string() + "-wal"), 0u);
  Prefs::OpenFile(File(), Shared());  // open, and leave open below while the file is copied
  auto open = Prefs::OpenFile(File(), Shared());
  // A size of 0 means the log was folded in and truncated, so the copy made next, which leaves the
  // log out, must still hold Coins.
  EXPECT_EQ(fs::file_size(File().string() + "-wal"), 0u);
  const fs::path copy = folder_.path() / "copy.sqlite3";
  fs::copy_file(File(), copy);
  EXPECT_EQ(Prefs::OpenFile(copy)->GetInt("Coins", 0), 40);
}

// --- One store per file ---

TEST_F(PrefsFileTest, ASecondStoreOnTheFileIsRefusedWhileTheFirstLives) {
  auto first = Prefs::OpenFile(File());
  first->SetInt("Coins", 100);
  const auto message = PrefsErrorOf([&] { Prefs::OpenFile(File()); });
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(File().string() + " is in use by another process"), std::string::npos) << *message;
  // The calling code can tell a busy file from other failures by this type. Since PrefsErrorOf
  // caught the same failure above, the type must also be a PrefsError.
  EXPECT_THROW(Prefs::OpenFile(File()), PrefsInUseError);

  // From another process too, and the lock goes with a killed process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 0 means the child could open the file, 1 that it was refused as in use, 2 any other failure.
    // Only 1 passes.
    int code = 3;
    try {
      Prefs::OpenFile(File());
      code = 0;
    } catch (const PrefsInUseError&) {
      code = 1;
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // Destroying the store releases the file, so the same process can open it again at once.
  first.reset();
  EXPECT_EQ(Prefs::OpenFile(File())->GetInt("Coins", 0), 100);
}

// What a platform without WAL (a browser) asks for: a rollback journal, and a call after each commit so it can
// copy the file somewhere lasting. The call comes once the commit is readable by another connection: after a
// set outside a batch, after an outermost batch that set something; never for a set or batch that failed.
TEST_F(PrefsFileTest, OpenOptionsChooseTheJournalAndReportEachCommit) {
  std::vector<std::string> seen;  // the table as another connection reads it at each call
  Prefs::OpenOptions options;
  options.journalMode = "DELETE";
  options.committed = [&] {
    // Reading through a new connection in the callback makes the test strict: a call before the
    // commit would record the old table, or fail on a lock.
    RawDb reader(File());
    // The inner query sorts the rows before they are joined, giving texts such as
    // "Level=3,Name=Ada" that do not depend on storage order.
    const auto rows = reader.Rows("SELECT group_concat(key || '=' || value, ',') FROM (SELECT * FROM prefs ORDER BY key)");
    seen.push_back(rows.empty() ? "" : rows.front());
  };
  auto prefs = Prefs::OpenFile(File(), options);
  prefs->SetInt("Level", 3);
  prefs->SetString("Name", "Ada");
  {
    Prefs::Batch batch(*prefs);
    prefs->SetInt("Level", 4);
    {
      Prefs::Batch inner(*prefs);
      prefs->SetFloat("Volume", 0.5f);
    }
    EXPECT_EQ(seen.size(), 2u) << "a set inside a batch was reported before the batch committed";
  }
  { Prefs::Batch empty(*prefs); }
  // Four successful sets give three reports, as Level=4 and Volume=0.5 share one batch. The empty
  // batch adds none.
  const std::vector<std::string> expected{"Level=3", "Level=3,Name=Ada", "Level=4,Name=Ada,Volume=0.5"};
  EXPECT_EQ(seen, expected);

  EXPECT_TRUE(PrefsErrorOf([&] { prefs->SetFloat("Volume", std::nanf("")); }).has_value());
  EXPECT_TRUE(PrefsErrorOf([&] {
                Prefs::Batch batch(*prefs);
                prefs->SetInt("Level", 5);
                // A PrefsError rather than another type, since PrefsErrorOf would let anything
                // else escape and end the test.
                throw PrefsError("left by an exception");
              }).has_value());
  {
    RawDb other(File());
    other.Exec("BEGIN EXCLUSIVE");  // holds the file past the busy timeout
    EXPECT_TRUE(PrefsErrorOf([&] { prefs->SetInt("Level", 6); }).has_value());
    other.Exec("ROLLBACK");
  }
  EXPECT_EQ(seen, expected) << "a failed set or batch was reported as committed";

  prefs.reset();
  // WAL mode is recorded in the file and would be reported to any later connection, so "delete"
  // shows that the file was never left in it.
  EXPECT_EQ(RawDb(File()).Rows("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
  EXPECT_EQ(Prefs::OpenFile(File(), options)->GetInt("Level", 0), 4);
  // No journal or log remains after closing, but the lock file stays in the folder.
  EXPECT_EQ(FolderNames(folder_.path()), (std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3.lock"}));
}

// --- A folder that cannot be written ---

// What a child process with a private mount table reports: its exit code and text.
struct ChildReport {
  // -1 stands for a child that ended without a normal exit, for example by a signal.
  int code = -1;
  std::string text;
};

// Runs `body` in a child process that may mount (as root, or in a user namespace of its own); nullopt when
// the system allows neither.
std::optional<ChildReport> InPrivateMounts(const std::function<int(std::string&)>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  // Read before the fork and unshare, because inside a new user namespace the ids appear unmapped
  // until the maps below are written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(pipeFds[0]);
    const auto writeFile = [](const char* path, const std::string& text) {
      std::ofstream out(path);
      out << text;
      // The kernel judges the text when it is written, not when it is buffered, so a refused map
      // shows only after the flush.
      return static_cast<bool>(out.flush());
    };
    if (uid != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
      // The order matters: an unprivileged process may write gid_map only after setgroups is
      // denied. The map "0 1000 1" makes user 1000 outside appear as root inside, for a range of
      // one id.
      if (!writeFile("/proc/self/setgroups", "deny") ||
          !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        _exit(77);
    } else if (unshare(CLONE_NEWNS) != 0) {
      _exit(77);
    }
    // Marks all mounts private first. Where they are shared, which is a common default, a mount
    // made here could otherwise spread back to the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    std::string text;
    int code = 1;
    try {
      code = body(text);
    } catch (const std::exception& e) {
      text += std::string("unexpected: ") + e.what();
    }
    const ssize_t ignored = write(pipeFds[1], text.data(), text.size());
    (void)ignored;
    _exit(code);
  }
  // The read loop ends only when every write end is closed, so the parent must close its own.
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  // Drained before waitpid: a child with more text than the pipe holds would block in write, and
  // both processes would wait for each other.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return ChildReport{-1, text};
  if (WEXITSTATUS(status) == 77) return std::nullopt;
  return ChildReport{WEXITSTATUS(status), text};
}

TEST_F(PrefsFileTest, AReadOnlyFolderGivesAClearMessageAndChangesNothing) {
  {
    auto prefs = Prefs::OpenFile(File());
    prefs->SetInt("Level", 5);
  }
  const std::vector<std::string> names = FolderNames(folder_.path());
  const uint64_t sum = Checksum(ReadBytes(File()));
  const std::string folder = folder_.path().string();
  const auto report = InPrivateMounts([&](std::string& text) {
    // A bind mount takes on the flags of its source, so read-only needs the second, remounting
    // step. Permission bits would not do, since they do not stop root.
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      return 77;
    try {
      Prefs::OpenFile(File());
      text = "opened";
      return 1;
    } catch (const PrefsError& e) {
      text = e.what();
      return 0;
    }
  });
  if (!report) GTEST_SKIP() << "this system lets no process make a read-only mount";
  EXPECT_EQ(report->code, 0) << report->text;
  EXPECT_EQ(report->text, "prefs: cannot use " + File().string() + ": its folder " + folder +
                              " cannot be written (Read-only file system); nothing was changed");
  // Checked by the parent, outside the read-only mount: no file was added, removed or altered by
  // the failed open.
  EXPECT_EQ(FolderNames(folder_.path()), names);
  EXPECT_EQ(Checksum(ReadBytes(File())), sum);
}

TEST_F(PrefsFileTest, AFullDiskFailsTheBatchWithAClearMessageAndKeepsTheLastCommit) {
  const std::string folder = folder_.path().string();
  const auto report = InPrivateMounts([&](std::string& text) {
    // Covers the folder with an empty filesystem of 256 KiB, or 64 blocks of 4096 bytes. The same
    // path now leads to it, but only inside the child.
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) return 77;
    std::string before;
    {
      auto prefs = Prefs::OpenFile(File());
      prefs->SetInt("Level", 5);
      prefs->SetInt("Coins", 100);
      // Taken with the store still open, so the main file can be compared byte for byte after the
      // failed batch.
      before = ReadBytes(File());
      // Fill the rest of the disk.
      const fs::path filler = folder_.path() / "filler";
      {
        std::ofstream out(filler, std::ios::binary);
        // Written in blocks and flushed each time, so the loop stops when the disk is full rather
        // than when a buffer is.
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) out.flush();
      }
      try {
        Prefs::Batch batch(*prefs);
        prefs->SetInt("Coins", 600);
        prefs->SetString("Big", std::string(64 * 1024, 'y'));
        prefs->SetInt("Level", 6);
        // Not yet the result: the batch commits when its scope ends just after this, and if that
        // throws, the handler replaces the text with the message.
        text = "stored";
      } catch (const PrefsError& e) {
        text = e.what();
      }
      text += "\n" + std::to_string(prefs->GetInt("Level", 0)) + " " + std::to_string(prefs->GetInt("Coins", 0));
      text += ReadBytes(File()) == before ? " same" : " changed";
      // Makes room again, so the reopening below tests the data and not the full disk.
      fs::remove(filler);
    }
    auto reopened = Prefs::OpenFile(File());
    text += "\n" + std::to_string(reopened->GetInt("Level", 0)) + " " + std::to_string(reopened->GetInt("Coins", 0));
    return 0;
  });
  if (!report) GTEST_SKIP() << "this system lets no process mount a small filesystem";
  ASSERT_EQ(report->code, 0) << report->text;
  // The sets fit in the cache; the commit writes them and finds no room.
  const std::string head =
      "prefs: " + File().string() + ": a batch of sets could not be stored (database or disk is full); none of them was kept";
  EXPECT_TRUE(report->text.starts_with(head)) << report->text;
  // The failed batch left nothing, in the store's reads, in the file, and after a reopen.
  EXPECT_TRUE(report->text.ends_with("\n5 100 same\n5 100")) << report->text;
}

TEST(PrefsDefaultFileTest, FollowsXdgDataHomeThenHome) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // Copied into a string at once, because the pointer from getenv may become invalid when the
    // variable is changed.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    // Keeps unset apart from set to an empty text, so a variable that did not exist before is
    // removed again.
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
  // A relative XDG_DATA_HOME is ignored and the path under HOME used, just as when the variable is
  // unset.
  const Case cases[] = {
      {"/data", "/data/deskdarts/prefs.sqlite3"},
      {nullptr, "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
      {"", "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
      {"relative/data", "/home/ada/.local/share/deskdarts/prefs.sqlite3"},
  };
  setenv("HOME", "/home/ada", 1);
  for (const Case& c : cases) {
    restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    // EXPECT rather than ASSERT: a failing case must not leave the test before the variables are
    // restored, as they belong to the whole process and later tests would inherit them.
    EXPECT_EQ(Prefs::DefaultFile(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  restore("XDG_DATA_HOME", savedXdg);
  restore("HOME", savedHome);
}

}  // namespace
}  // namespace engine
