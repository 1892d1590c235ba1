#include "engine/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

// Long enough for another process's committed write (one fsync) to finish.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The kind column's text, and the kind with its article for messages; indexed by Prefs::Kind.
constexpr std::string_view kKindNames[] = {"int", "float", "string"};
constexpr std::string_view kKindPhrases[] = {"an int", "a float", "a string"};

std::string_view KindName(Prefs::Kind kind) { return kKindNames[static_cast<int>(kind)]; }
std::string_view KindPhrase(Prefs::Kind kind) { return kKindPhrases[static_cast<int>(kind)]; }

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a kept statement when a call ends, so no read transaction outlives the call.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() { sqlite3_reset(stmt_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

PrefsError KeyError(const std::string& location, std::string_view key, std::string_view what) {
  std::string message = "prefs: ";
  message += location;
  message += ": key \"";
  message += key;
  message += "\" ";
  message += what;
  return PrefsError(message);
}

// A file found damaged while it was checked, before anything was written to it.
struct DamagedFile {
  std::string reason;
};

[[noreturn]] void Damaged(std::string reason) { throw DamagedFile{std::move(reason)}; }

// An error while reading the schema or the rows: a damaged file, or one that cannot be read at all.
[[noreturn]] void RefuseUnreadable(sqlite3* db, int rc, const std::string& location) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) Damaged(sqlite3_errmsg(db));
  throw PrefsError("prefs: cannot read " + location + " (" + sqlite3_errmsg(db) + "); it was left as it was");
}

// Binds text by pointer and length; an empty view may have no data, and a null pointer would bind NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// SQL names and types compare without case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// A key or value quoted for a message, cut when long.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 80;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

StmtHandle Prepare(sqlite3* db, const char* sql, const std::string& location) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtHandle stmt(raw);
  if (rc != SQLITE_OK) RefuseUnreadable(db, rc, location);
  return stmt;
}

// Reads the schema only (no write, no pragma that changes the file) and says whether the prefs table
// exists. Throws DamagedFile for a file that is not a SQLite database, holds something else, or is damaged.
bool CheckSchema(sqlite3* db, const std::string& location) {
  StmtHandle schema = Prepare(db,
                              "SELECT count(*), coalesce(max(lower(name) = 'prefs'), 0), "
                              "coalesce(max(lower(name) = 'prefs' AND type = 'table'), 0) FROM sqlite_master",
                              location);
  int rc = sqlite3_step(schema.get());
  if (rc != SQLITE_ROW) RefuseUnreadable(db, rc, location);
  const int entries = sqlite3_column_int(schema.get(), 0);
  const bool hasPrefsName = sqlite3_column_int(schema.get(), 1) != 0;
  const bool hasPrefsTable = sqlite3_column_int(schema.get(), 2) != 0;
  schema.reset();
  if (entries == 0) return false;
  if (!hasPrefsName) Damaged("it holds other tables and no prefs table");
  if (!hasPrefsTable) Damaged("its prefs entry is not a table");

  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
  StmtHandle columns =
      Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", location);
  size_t count = 0;
  bool sameShape = true;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (count < std::size(kColumns)) {
      const Column& want = kColumns[count];
      sameShape = sameShape && SameIgnoringCase(ColumnText(columns.get(), 0), want.name) &&
                  SameIgnoringCase(ColumnText(columns.get(), 1), want.type) &&
                  sqlite3_column_int(columns.get(), 2) == want.notNull &&
                  sqlite3_column_int(columns.get(), 3) == want.primaryKey;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) RefuseUnreadable(db, rc, location);
  columns.reset();
  if (!sameShape || count != std::size(kColumns))
    Damaged("its prefs table is not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");

  // The full check: pages, and every row against its index (a key changed in one and not the other
  // would read as missing while the next set writes a second row). A prefs file is small.
  StmtHandle check = Prepare(db, "PRAGMA integrity_check(10)", location);
  std::string verdict;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (!verdict.empty()) verdict += "; ";
    verdict += ColumnText(check.get(), 0);
  }
  if (rc != SQLITE_DONE) RefuseUnreadable(db, rc, location);
  if (verdict != "ok") {
    const std::string_view banner = "*** in database main ***\n";
    if (verdict.starts_with(banner)) verdict.erase(0, banner.size());
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    Damaged("damaged: " + verdict);
  }
  return true;
}

// The kind a stored kind text names, or nullopt.
std::optional<Prefs::Kind> KindNamed(std::string_view name) {
  for (Prefs::Kind kind : {Prefs::Kind::Int, Prefs::Kind::Float, Prefs::Kind::String})
    if (name == KindName(kind)) return kind;
  return std::nullopt;
}

// Every row must be a text key with a known kind, a value of that kind in range, and the kind its key
// expects, so that no read later in the game finds a bad value after the game has written.
void CheckRows(sqlite3* db, const std::string& location, const Prefs::OpenOptions& options) {
  StmtHandle rows = Prepare(db, "SELECT key, typeof(key), kind, typeof(kind), typeof(value), value FROM prefs", location);
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    if (ColumnText(row, 1) != "text") Damaged("a key is " + std::string(ColumnText(row, 1)) + ", not text");
    const std::string key(ColumnText(row, 0));
    const std::string_view kindText = ColumnText(row, 2);
    const std::optional<Prefs::Kind> kind = ColumnText(row, 3) == "text" ? KindNamed(kindText) : std::nullopt;
    if (!kind) Damaged("key " + Quoted(key) + " holds an unknown kind " + Quoted(kindText));
    const std::string_view type = ColumnText(row, 4);
    bool fits = false;
    std::string range;
    switch (*kind) {
      case Prefs::Kind::Int: {
        const sqlite3_int64 value = sqlite3_column_int64(row, 5);
        fits = type == "integer" && value >= INT32_MIN && value <= INT32_MAX;
        if (type == "integer" && !fits) range = " (" + std::to_string(value) + " is outside the 32-bit range)";
        break;
      }
      case Prefs::Kind::Float: {
        const double value = sqlite3_column_double(row, 5);
        fits = (type == "real" || type == "integer") && !(std::isfinite(value) && std::fabs(value) > FLT_MAX);
        if (type == "real" && !fits) range = " (outside the float range)";
        break;
      }
      case Prefs::Kind::String:
        fits = type == "text";
        break;
    }
    if (!fits) {
      Damaged("key " + Quoted(key) + " is stored as " + std::string(KindName(*kind)) + " but its value (" +
              std::string(type) + ") is not " + std::string(KindPhrase(*kind)) + range);
    }
    if (options.expectedKind) {
      const std::optional<Prefs::Kind> want = options.expectedKind(key);
      if (want && *want != *kind) {
        Damaged("key " + Quoted(key) + " holds " + std::string(KindPhrase(*kind)) + ", not " +
                std::string(KindPhrase(*want)));
      }
    }
  }
  if (rc != SQLITE_DONE) RefuseUnreadable(db, rc, location);
}

void Exec(sqlite3* db, const char* sql, const std::string& location) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw PrefsError("prefs: cannot set up " + location + " (" + sqlite3_errmsg(db) + ")");
  }
}

// SQLite takes a one-byte file for an empty database and would write over it, so a non-empty file
// without the SQLite header is damage before SQLite sees it.
void CheckHeader(const std::filesystem::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  std::ifstream in(file, std::ios::binary);
  char head[sizeof(kMagic)] = {};
  in.read(head, sizeof(head));
  const std::streamsize got = in.gcount();
  if (got > 0 && (got < static_cast<std::streamsize>(sizeof(head)) || std::memcmp(head, kMagic, sizeof(head)) != 0)) {
    Damaged("file is not a database");
  }
}

DbHandle OpenConnection(const std::string& name, const std::string& location) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) {
    throw PrefsError("prefs: cannot open " + location + " (" + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) +
                     ")");
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

// Switches to the journal mode (WAL unless the platform says otherwise) with full syncs, creates the table
// when the store is new and folds in what a killed run left in the log.
void SetUp(sqlite3* db, bool hasTable, const std::string& location, const std::string& journalMode) {
  Exec(db, ("PRAGMA journal_mode=" + journalMode).c_str(), location);
  Exec(db, "PRAGMA synchronous=FULL", location);
  if (!hasTable) Exec(db, kCreateTable, location);
  Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", location);
}

// Opens `name` (a file name) and checks it whole without writing: the connection does not fold the log
// in when it closes, so a damaged file and its log stay as they were.
DbHandle OpenChecked(const std::string& name, const std::string& location, const Prefs::OpenOptions& options,
                     bool& hasTable) {
  DbHandle db = OpenConnection(name, location);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  hasTable = CheckSchema(db.get(), location);
  if (hasTable) CheckRows(db.get(), location, options);
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    throw PrefsError("prefs: " + location + " cannot be written (read-only); it was left as it was");
  return db;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Renames the file and its -wal and -shm to FILE.damaged-<time>[-n] (-wal, -shm), the log first, so a
// file is never paired with another file's log. Returns the main file's new name.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  std::string kept = base;
  for (int n = 2; Exists(kept) || Exists(kept + "-wal") || Exists(kept + "-shm"); ++n)
    kept = base + "-" + std::to_string(n);
  for (const char* suffix : {"-shm", "-wal", ""}) {
    const std::filesystem::path from = file.string() + suffix;
    if (!Exists(from)) continue;
    std::error_code error;
    std::filesystem::rename(from, kept + suffix, error);
    if (error) {
      throw PrefsError("prefs: " + file.string() + " is damaged and could not be moved aside to " + kept + suffix +
                       " (" + error.message() + "); it was left as it was");
    }
  }
  return kept;
}

// Holds FILE.lock (flock, released when the process ends however it ends); -1 when it cannot.
int LockFolder(const std::filesystem::path& file, const std::string& location) {
  const std::string lockName = file.string() + ".lock";
  int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    throw PrefsError("prefs: cannot use " + location + ": cannot create " + lockName + " (" + std::strerror(error) +
                     "); nothing was changed");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      throw PrefsInUseError("prefs: " + location + " is in use by another process (it holds " + lockName + ")");
    throw PrefsError("prefs: cannot lock " + lockName + " (" + std::strerror(error) + ")");
  }
  return fd;
}

// Commits of this process; in test builds DESKDARTS_EXIT_AFTER_COMMIT=N ends the process right after the
// Nth, as a kill would (exit code 86), to test what each commit leaves on disk.
int64_t gCommits = 0;

void AfterCommit() {
  ++gCommits;
#ifdef DESKDARTS_CRASH_POINTS
  static const int64_t exitAfter = [] {
    const char* value = std::getenv("DESKDARTS_EXIT_AFTER_COMMIT");
    return value ? std::atoll(value) : 0;
  }();
  if (exitAfter > 0 && gCommits == exitAfter) _exit(86);
#endif
}

// One stored row as read, kept unjudged so a wrong kind or a damaged value throws when it is read.
struct StoredValue {
  std::string kind;
  int type = SQLITE_NULL;  // storage class of the value column
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string text;
};

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The stored value of `key` when it holds `want`, or nullptr for a key never written; throws when it
// holds another kind.
const StoredValue* OfKind(const StoredValue* stored, const std::string& location, std::string_view key,
                          Prefs::Kind want) {
  if (stored == nullptr || stored->kind == KindName(want)) return stored;
  for (Prefs::Kind other : {Prefs::Kind::Int, Prefs::Kind::Float, Prefs::Kind::String}) {
    if (stored->kind == KindName(other)) {
      throw KeyError(location, key,
                     "holds " + std::string(KindPhrase(other)) + ", not " + std::string(KindPhrase(want)));
    }
  }
  throw KeyError(location, key, "holds an unknown kind \"" + stored->kind + "\"");
}

PrefsError MalformedValue(const std::string& location, std::string_view key, Prefs::Kind kind) {
  return KeyError(
      location, key,
      "is stored as " + std::string(KindName(kind)) + " but its value is not " + std::string(KindPhrase(kind)));
}

}  // namespace

struct Prefs::Statements {
  StmtHandle dataVersion;  // changes when another connection commits
  StmtHandle selectAll;
  StmtHandle upsert;
};

struct Prefs::Cache {
  std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values;
  bool loaded = false;
  sqlite3_int64 dataVersion = 0;

  const StoredValue* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
  // Mirrors a set, committed or pending in a batch (a rollback drops the cache). Our own commits leave
  // data_version as it is, so a loaded cache would miss them otherwise; one not loaded yet reads them when
  // it loads.
  void Remember(std::string_view key, StoredValue value) {
    if (!loaded) return;
    const auto it = values.find(key);
    if (it != values.end()) {
      it->second = std::move(value);
    } else {
      values.emplace(std::string(key), std::move(value));
    }
  }
};

namespace {

// Closes a lock file descriptor unless it was handed on.
struct LockGuard {
  int fd = -1;
  ~LockGuard() {
    if (fd >= 0) ::close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

// The file and its folder must be writable before anything is checked or moved.
void CheckWritable(const std::filesystem::path& file, const std::filesystem::path& folder, const std::string& location) {
  const std::string dir = folder.empty() ? "." : folder.string();
  if (::access(dir.c_str(), W_OK) != 0) {
    const int error = errno;
    throw PrefsError("prefs: cannot use " + location + ": its folder " + dir + " cannot be written (" +
                     std::strerror(error) + "); nothing was changed");
  }
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
    const int error = errno;
    throw PrefsError("prefs: " + location + " cannot be written (" + std::strerror(error) + "); it was left as it was");
  }
}

}  // namespace

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& file, const OpenOptions& options) {
  const std::string location = file.string();
  if (location.empty()) throw PrefsError("prefs: no file name given");
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      throw PrefsError("prefs: cannot create folder " + folder.string() + " for " + location + " (" + error.message() +
                       ")");
    }
  }
  std::error_code error;
  if (std::filesystem::is_directory(file, error))
    throw PrefsError("prefs: cannot open " + location + " (it is a folder)");
  CheckWritable(file, folder, location);
  LockGuard lock;
  if (options.exclusive) lock.fd = LockFolder(file, location);

  // SQLite reads ":memory:" as an in-memory store and "file:..." as a URI; a file of such a name
  // needs a path in front.
  const bool special = location == ":memory:" || location.starts_with("file:");
  const std::string name = special ? "./" + location : location;
  std::optional<Recovery> recovered;
  DbHandle db;
  bool hasTable = false;
  try {
    CheckHeader(file);
    db = OpenChecked(name, location, options, hasTable);
  } catch (const DamagedFile& damage) {
    db.reset();
    recovered = Recovery{damage.reason, MoveAside(file)};
    db = OpenChecked(name, location, options, hasTable);
  }
  SetUp(db.get(), hasTable, location, options.journalMode);
  // From here a clean close folds the log into the file.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::unique_ptr<Prefs> prefs(new Prefs(db.release(), location));
  prefs->lockFd_ = lock.Release();
  prefs->soleWriter_ = prefs->lockFd_ >= 0;
  prefs->recovered_ = std::move(recovered);
  prefs->committed_ = options.committed;
  return prefs;
}

std::unique_ptr<Prefs> Prefs::InMemory() {
  const std::string location = ":memory:";
  DbHandle db = OpenConnection(location, location);
  Exec(db.get(), kCreateTable, location);
  std::unique_ptr<Prefs> prefs(new Prefs(db.release(), location));
  prefs->soleWriter_ = true;
  return prefs;
}

std::filesystem::path Prefs::DefaultFile() {
  std::filesystem::path base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') throw PrefsError("prefs: neither XDG_DATA_HOME nor HOME is set");
    base = std::filesystem::path(home) / ".local" / "share";
  }
  return base / "deskdarts" / "prefs.sqlite3";
}

Prefs::Prefs(sqlite3* db, std::string location)
    : db_(db),
      location_(std::move(location)),
      statements_(std::make_unique<Statements>()),
      cache_(std::make_unique<Cache>()) {
  const auto prepare = [this](const char* sql, StmtHandle& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) throw PrefsError("prefs: cannot use " + location_ + " (" + sqlite3_errmsg(db_) + ")");
  };
  try {
    prepare("PRAGMA data_version", statements_->dataVersion);
    prepare("SELECT key, kind, value FROM prefs", statements_->selectAll);
    prepare(kUpsert, statements_->upsert);
  } catch (...) {
    statements_.reset();
    sqlite3_close_v2(db_);
    throw;
  }
}

Prefs::~Prefs() {
  // A batch still open here was left by an exception that ended the program's use of the store.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  statements_.reset();
  sqlite3_close_v2(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

int64_t Prefs::CommitCount() { return gCommits; }

void Prefs::Refresh(std::string_view key) const {
  // No other connection writes a store this one holds alone: the cache mirrors every set it makes.
  if (cache_->loaded && soleWriter_) return;
  sqlite3_stmt* version = statements_->dataVersion.get();
  sqlite3_int64 current = 0;
  {
    ResetOnExit reset(version);
    if (sqlite3_step(version) != SQLITE_ROW) {
      throw KeyError(location_, key, std::string("cannot be read (") + sqlite3_errmsg(db_) + ")");
    }
    current = sqlite3_column_int64(version, 0);
  }
  if (cache_->loaded && current == cache_->dataVersion) return;

  // The version is taken before the rows: a commit in between only causes one more reload.
  cache_->loaded = false;
  cache_->values.clear();
  sqlite3_stmt* select = statements_->selectAll.get();
  ResetOnExit reset(select);
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    StoredValue stored;
    stored.kind = ColumnText(select, 1);
    stored.type = sqlite3_column_type(select, 2);
    if (stored.type == SQLITE_INTEGER) stored.integer = sqlite3_column_int64(select, 2);
    if (stored.type == SQLITE_FLOAT) stored.real = sqlite3_column_double(select, 2);
    if (stored.type == SQLITE_TEXT) stored.text = ColumnText(select, 2);
    cache_->values.insert_or_assign(std::string(ColumnText(select, 0)), std::move(stored));
  }
  if (rc != SQLITE_DONE) throw KeyError(location_, key, std::string("cannot be read (") + sqlite3_errmsg(db_) + ")");
  cache_->dataVersion = current;
  cache_->loaded = true;
}

bool Prefs::HasKey(std::string_view key) const {
  Refresh(key);
  return cache_->Find(key) != nullptr;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  Refresh(key);
  const StoredValue* stored = OfKind(cache_->Find(key), location_, key, Kind::Int);
  if (stored == nullptr) return defaultValue;
  if (stored->type != SQLITE_INTEGER) throw MalformedValue(location_, key, Kind::Int);
  if (stored->integer < INT32_MIN || stored->integer > INT32_MAX) {
    throw KeyError(location_, key, "holds an int outside the 32-bit range (" + std::to_string(stored->integer) + ")");
  }
  return static_cast<int32_t>(stored->integer);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  Refresh(key);
  const StoredValue* stored = OfKind(cache_->Find(key), location_, key, Kind::Float);
  if (stored == nullptr) return defaultValue;
  // Whole numbers written by hand come back as INTEGER; they are fine floats.
  if (stored->type != SQLITE_FLOAT && stored->type != SQLITE_INTEGER) throw MalformedValue(location_, key, Kind::Float);
  const double value = stored->type == SQLITE_FLOAT ? stored->real : static_cast<double>(stored->integer);
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    throw KeyError(location_, key, "holds a float outside the float range (" + std::to_string(value) + ")");
  }
  return static_cast<float>(value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  Refresh(key);
  const StoredValue* stored = OfKind(cache_->Find(key), location_, key, Kind::String);
  if (stored == nullptr) return std::string(defaultValue);
  if (stored->type != SQLITE_TEXT) throw MalformedValue(location_, key, Kind::String);
  return stored->text;
}

namespace {

// Binds key and kind (the value is bound by the caller) and runs the upsert: outside a batch as one
// autocommit statement, so the value is durable when this returns; inside one as part of its transaction.
void Store(sqlite3* db, sqlite3_stmt* upsert, const std::string& location, std::string_view key, Prefs::Kind kind,
           int valueRc, bool inBatch) {
  {
    ResetOnExit reset(upsert);
    int rc = valueRc;
    if (rc == SQLITE_OK) rc = BindText(upsert, 1, key);
    if (rc == SQLITE_OK) rc = BindText(upsert, 2, KindName(kind));
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
    if (rc != SQLITE_DONE) throw KeyError(location, key, std::string("could not be stored (") + sqlite3_errmsg(db) + ")");
  }
  if (!inBatch) AfterCommit();
}

}  // namespace

void Prefs::Stored() {
  if (InBatch())
    batchWrote_ = true;
  else
    Committed();
}

void Prefs::Committed() const {
  if (committed_) committed_();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::Int, sqlite3_bind_int64(upsert, 3, value), InBatch());
  cache_->Remember(key, {"int", SQLITE_INTEGER, value, 0.0, {}});
  Stored();
}

void Prefs::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which would read back as a damaged value.
  if (std::isnan(value)) throw KeyError(location_, key, "could not be stored (NaN is not a storable float)");
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::Float, sqlite3_bind_double(upsert, 3, value), InBatch());
  cache_->Remember(key, {"float", SQLITE_FLOAT, 0, value, {}});
  Stored();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::String, BindText(upsert, 3, value), InBatch());
  cache_->Remember(key, {"string", SQLITE_TEXT, 0, 0.0, std::string(value)});
  Stored();
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs), exceptions_(std::uncaught_exceptions()) { prefs_.Begin(); }

Prefs::Batch::~Batch() noexcept(false) { prefs_.End(std::uncaught_exceptions() == exceptions_); }

void Prefs::Begin() {
  if (batchDepth_ == 0) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw PrefsError("prefs: " + location_ + ": cannot start a batch of sets (" + sqlite3_errmsg(db_) + ")");
    batchFailed_ = false;
    batchWrote_ = false;
  }
  ++batchDepth_;
}

void Prefs::End(bool commit) {
  if (--batchDepth_ > 0) {
    if (!commit) batchFailed_ = true;
    return;
  }
  const bool innerFailed = std::exchange(batchFailed_, false);
  if (commit && !innerFailed) {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      // A batch that set nothing wrote nothing.
      if (batchWrote_) AfterCommit();
      if (std::exchange(checkpointDue_, false)) Checkpoint();
      if (batchWrote_) Committed();
      return;
    }
    const std::string why = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    cache_->loaded = false;
    checkpointDue_ = false;
    throw PrefsError("prefs: " + location_ + ": a batch of sets could not be stored (" + why +
                     "); none of them was kept");
  }
  // SQLite may already have rolled back after a failed write (a full disk, an I/O error).
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  cache_->loaded = false;  // it mirrored the sets just undone
  checkpointDue_ = false;
  if (commit) throw PrefsError("prefs: " + location_ + ": a batch of sets was undone because a part of it failed");
}

void Prefs::Checkpoint() {
  if (InBatch()) {
    checkpointDue_ = true;
    return;
  }
  if (location_ == ":memory:") return;
  int logFrames = 0, folded = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
  if (rc != SQLITE_OK)
    log::Error("prefs: " + location_ + ": the log could not be folded into the file (" + sqlite3_errmsg(db_) +
               "); its values stay in " + location_ + "-wal");
}

}  // namespace engine
