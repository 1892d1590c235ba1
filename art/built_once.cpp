/*
 * Keeps built values of different types in one process-wide table behind one mutex. The mutex is
 * held for the lookup or the insert alone: BuiltOnce runs the builder between the two calls, so a
 * builder may itself ask for other built art.
 */
#include "art/built_once.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace art::detail {
namespace {

struct Entry {
  std::type_index type;
  std::shared_ptr<const void> value;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, Entry>& Built() {
  static std::unordered_map<std::string, Entry> built;
  return built;
}

const std::shared_ptr<const void>& Checked(const std::string& key, const Entry& entry, std::type_index type) {
  if (entry.type != type) throw std::logic_error("art: the key " + key.substr(0, key.find('\0')) + " holds another kind");
  return entry.value;
}

}  // namespace

std::shared_ptr<const void> FindBuilt(const std::string& key, std::type_index type) {
  std::lock_guard<std::mutex> hold(Lock());
  const auto it = Built().find(key);
  return it == Built().end() ? nullptr : Checked(key, it->second, type);
}

std::shared_ptr<const void> KeepBuilt(const std::string& key, std::type_index type, std::shared_ptr<const void> value) {
  std::lock_guard<std::mutex> hold(Lock());
  // An entry already there stays, so two threads that build one key both get the first value
  // stored.
  const auto [it, added] = Built().try_emplace(key, Entry{type, std::move(value)});
  return Checked(key, it->second, type);
}

}  // namespace art::detail
