#pragma once
// Preference storage: string key -> int, float or string, kept in one SQLite table.
// Every set is committed (WAL, synchronous=FULL) before it returns. Reads come from an in-process copy
// of the table that is reloaded whenever another connection (another process) has committed a change,
// so a read allocates nothing. One Prefs is used from one thread.
#include <cstdint>
#include <filesystem>
#include <memory>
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

class Prefs {
 public:
  enum class Kind { Int, Float, String };

  // Opens (or creates) the prefs file, creating its folder. Throws PrefsError for a file that is not a
  // prefs database; such a file is left untouched.
  static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file);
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

  // ":memory:" for an in-memory store.
  const std::string& Location() const { return location_; }

 private:
  Prefs(sqlite3* db, std::string location);
  struct Statements;
  struct Cache;
  // Reloads the cache when another connection has committed since it was filled; `key` is for messages.
  void Refresh(std::string_view key) const;
  sqlite3* db_;
  std::string location_;
  std::unique_ptr<Statements> statements_;
  std::unique_ptr<Cache> cache_;  // filled by const reads
};

}  // namespace engine
