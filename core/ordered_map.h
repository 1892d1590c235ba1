#pragma once
// A small map that iterates in insertion order (the scoring walks its marks in registry order). Lookups are
// linear; Clear keeps the storage, so refilling it every throw allocates nothing once warm.
#include <cstddef>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  V* Find(const K& key) {
    for (auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  // The value under `key`, entered at the end with V's default when missing.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Keeps the order of the others. False when `key` is missing.
  bool Erase(const K& key) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};
