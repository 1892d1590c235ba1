#include "engine/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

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

// Thrown while checking an existing file, before anything has been written to it.
[[noreturn]] void RefuseFile(const std::string& location, std::string_view reason) {
  throw PrefsError("prefs: " + location + " is not a prefs database (" + std::string(reason) +
                   "); it was left as it was");
}

// An error while reading the schema: a damaged file, or one that cannot be read at all.
[[noreturn]] void RefuseUnreadable(sqlite3* db, int rc, const std::string& location) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) RefuseFile(location, sqlite3_errmsg(db));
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

// Reads the schema only (no write, no pragma that changes the file) and says whether the prefs table
// exists. Throws for a file that is not a SQLite database, holds something else, or is damaged.
bool CheckSchema(sqlite3* db, const std::string& location) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT count(*), coalesce(max(lower(name) = 'prefs'), 0), "
                              "coalesce(max(lower(name) = 'prefs' AND type = 'table'), 0) FROM sqlite_master",
                              -1, &raw, nullptr);
  StmtHandle schema(raw);
  if (rc != SQLITE_OK) RefuseUnreadable(db, rc, location);
  rc = sqlite3_step(schema.get());
  if (rc != SQLITE_ROW) RefuseUnreadable(db, rc, location);
  const int entries = sqlite3_column_int(schema.get(), 0);
  const bool hasPrefsName = sqlite3_column_int(schema.get(), 1) != 0;
  const bool hasPrefsTable = sqlite3_column_int(schema.get(), 2) != 0;
  schema.reset();
  if (entries == 0) return false;
  if (!hasPrefsName) RefuseFile(location, "it holds other tables and no prefs table");
  if (!hasPrefsTable) RefuseFile(location, "its prefs entry is not a table");

  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                          &raw, nullptr);
  StmtHandle columns(raw);
  if (rc != SQLITE_OK) RefuseUnreadable(db, rc, location);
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
  if (!sameShape || count != std::size(kColumns)) {
    RefuseFile(location, "its prefs table is not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
  }

  // A header and schema that read fine can still sit on damaged pages; a prefs file is small.
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
  StmtHandle check(raw);
  if (rc != SQLITE_OK) RefuseUnreadable(db, rc, location);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) RefuseUnreadable(db, rc, location);
  std::string verdict(ColumnText(check.get(), 0));
  if (verdict != "ok") {
    const std::string_view banner = "*** in database main ***\n";
    if (verdict.starts_with(banner)) verdict.erase(0, banner.size());
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    RefuseFile(location, "damaged: " + verdict);
  }
  return true;
}

void Exec(sqlite3* db, const char* sql, const std::string& location) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw PrefsError("prefs: cannot set up " + location + " (" + sqlite3_errmsg(db) + ")");
  }
}

// SQLite takes a one-byte file for an empty database and would write over it, so a non-empty file
// without the SQLite header is refused before SQLite sees it.
void RefuseForeignHeader(const std::filesystem::path& file, const std::string& location) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  std::ifstream in(file, std::ios::binary);
  char head[sizeof(kMagic)] = {};
  in.read(head, sizeof(head));
  const std::streamsize got = in.gcount();
  if (got > 0 && (got < static_cast<std::streamsize>(sizeof(head)) || std::memcmp(head, kMagic, sizeof(head)) != 0)) {
    RefuseFile(location, "file is not a database");
  }
}

// Opens `name` (a file name or ":memory:"), refuses anything that is not a prefs database before
// writing to it, then switches to WAL with full syncs and creates the table when the store is new.
DbHandle OpenStore(const std::string& name, const std::string& location) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) {
    throw PrefsError("prefs: cannot open " + location + " (" + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) +
                     ")");
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  const bool hasTable = CheckSchema(db.get(), location);
  // A file we may not write to can still be read; its sets fail with a PrefsError.
  if (sqlite3_db_readonly(db.get(), "main") != 1) {
    Exec(db.get(), "PRAGMA journal_mode=WAL", location);
    if (!hasTable) Exec(db.get(), kCreateTable, location);
  }
  Exec(db.get(), "PRAGMA synchronous=FULL", location);
  return db;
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
  // Mirrors a committed set. Our own commits leave data_version as it is, so a loaded cache would
  // miss them otherwise; one not loaded yet reads them when it loads.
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

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& file) {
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
  RefuseForeignHeader(file, location);
  // SQLite reads ":memory:" as an in-memory store and "file:..." as a URI; a file of such a name
  // needs a path in front.
  const bool special = location == ":memory:" || location.starts_with("file:");
  DbHandle db = OpenStore(special ? "./" + location : location, location);
  return std::unique_ptr<Prefs>(new Prefs(db.release(), location));
}

std::unique_ptr<Prefs> Prefs::InMemory() {
  const std::string location = ":memory:";
  DbHandle db = OpenStore(location, location);
  return std::unique_ptr<Prefs>(new Prefs(db.release(), location));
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
  statements_.reset();
  sqlite3_close_v2(db_);
}

void Prefs::Refresh(std::string_view key) const {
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

// Binds key and kind (the value is bound by the caller) and runs the upsert as one autocommit
// statement, so the value is durable when this returns.
void Store(sqlite3* db, sqlite3_stmt* upsert, const std::string& location, std::string_view key, Prefs::Kind kind,
           int valueRc) {
  ResetOnExit reset(upsert);
  int rc = valueRc;
  if (rc == SQLITE_OK) rc = BindText(upsert, 1, key);
  if (rc == SQLITE_OK) rc = BindText(upsert, 2, KindName(kind));
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(upsert);
    if (rc == SQLITE_DONE) return;
  }
  throw KeyError(location, key, std::string("could not be stored (") + sqlite3_errmsg(db) + ")");
}

}  // namespace

void Prefs::SetInt(std::string_view key, int32_t value) {
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::Int, sqlite3_bind_int64(upsert, 3, value));
  cache_->Remember(key, {"int", SQLITE_INTEGER, value, 0.0, {}});
}

void Prefs::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which would read back as a damaged value.
  if (std::isnan(value)) throw KeyError(location_, key, "could not be stored (NaN is not a storable float)");
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::Float, sqlite3_bind_double(upsert, 3, value));
  cache_->Remember(key, {"float", SQLITE_FLOAT, 0, value, {}});
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = statements_->upsert.get();
  Store(db_, upsert, location_, key, Kind::String, BindText(upsert, 3, value));
  cache_->Remember(key, {"string", SQLITE_TEXT, 0, 0.0, std::string(value)});
}

}  // namespace engine
