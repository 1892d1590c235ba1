#pragma once
// Preference storage: string key -> int, float or string, kept in one SQLite table.
// Every set is committed (WAL by default, synchronous=FULL) before it returns, except inside a Batch, whose sets
// commit together when it ends. Reads come from an in-process copy of the table; a store that may share its
// file (not exclusive) reloads it whenever another connection has committed a change. A read allocates
// nothing. One Prefs is used from one thread.
//   { engine::Prefs::Batch batch(prefs); prefs.SetInt("a", 1); prefs.SetInt("b", 2); }  // one commit
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// A prefs file that cannot be opened or read, or a key that holds another kind of value.
// The message names the file and, where there is one, the key.
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another process holds the store's folder.
class PrefsInUseError : public PrefsError {
 public:
  using PrefsError::PrefsError;
};

class Prefs {
 public:
  enum class Kind { Int, Float, String };

  struct OpenOptions {
    // The kind a key must hold, or nullopt when any kind will do; a row of another kind is damage.
    std::function<std::optional<Kind>(std::string_view key)> expectedKind;
    // Holds FILE.lock for the store's lifetime, so a second store on the file throws PrefsInUseError.
    bool exclusive = true;
    // SQLite journal mode. WAL needs shared memory, which some file systems (a browser's) do not give.
    std::string journalMode = "WAL";
    // Called after each commit (a set outside a batch, an outermost batch that set something), e.g. to copy
    // the file to storage that outlives the process.
    std::function<void()> committed;
  };

  // A damaged file found at open, moved aside whole before a fresh store was made in its place.
  struct Recovery {
    std::string reason;
    std::filesystem::path keptAs;  // the -wal and -shm files, when there were any, sit beside it
  };

  // A scope whose sets commit as one transaction (BEGIN IMMEDIATE ... COMMIT) when the outermost batch
  // ends normally; an inner batch joins the outer one. A batch left by an exception rolls back every set
  // made since the outermost began, and so does an outermost batch ending normally after an inner one was
  // left by an exception (it then throws PrefsError). Reads inside a batch see its sets.
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch() noexcept(false);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& prefs_;
    int exceptions_;
  };

  // Opens (or creates) the prefs file, creating its folder. A file that is not a sound prefs database
  // (not SQLite, other tables, damaged pages or index, a row that is not of its kind) is renamed to
  // FILE.damaged-<UTC time> with its -wal and -shm, never changed, and a fresh store starts (Recovered()
  // says so). Throws PrefsError when the file cannot be used at all (unreadable, read-only, in use).
  static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file, const OpenOptions& options);
  static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file) { return OpenFile(file, {}); }
  // A private in-memory store, for tests and tools.
  static std::unique_ptr<Prefs> InMemory();
  // $XDG_DATA_HOME/deskdarts/prefs.sqlite3, or ~/.local/share/deskdarts/prefs.sqlite3.
  static std::filesystem::path DefaultFile();

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  bool HasKey(std::string_view key) const;
  // Getters return the default for a key never written; a key of another kind throws PrefsError.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // Each set replaces the key's value and kind and is on disk when it returns; a value that cannot be
  // stored (locked or read-only file, full disk, NaN) throws PrefsError naming the file and the key.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Folds the write-ahead log back into the file, so the file alone holds every committed value. Inside a
  // batch it runs when the outermost batch has committed. A failure is logged, not thrown: the log keeps
  // the values.
  void Checkpoint();
  bool InBatch() const { return batchDepth_ > 0; }

  // ":memory:" for an in-memory store.
  const std::string& Location() const { return location_; }
  const std::optional<Recovery>& Recovered() const { return recovered_; }

  // Commits made by every store of this process (sets outside batches, and outermost batches that set
  // something).
  static int64_t CommitCount();

 private:
  Prefs(sqlite3* db, std::string location);
  void Begin();
  void End(bool commit);
  void Stored();
  void Committed() const;
  struct Statements;
  struct Cache;
  // Reloads the cache when another connection has committed since it was filled; `key` is for messages.
  void Refresh(std::string_view key) const;
  sqlite3* db_;
  std::string location_;
  std::unique_ptr<Statements> statements_;
  std::unique_ptr<Cache> cache_;  // filled by const reads
  int batchDepth_ = 0;
  bool batchFailed_ = false;      // an inner batch was left by an exception
  bool batchWrote_ = false;       // a set was made since the outermost batch began
  bool checkpointDue_ = false;    // asked for inside a batch
  int lockFd_ = -1;
  bool soleWriter_ = false;       // exclusive or in memory: the cache never goes stale
  std::optional<Recovery> recovered_;
  std::function<void()> committed_;
};

}  // namespace engine
