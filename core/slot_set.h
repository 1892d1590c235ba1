#pragma once
// A set of pointers that keeps its members in slots: a newly added member takes the most recently vacated
// slot if there is one, else a new slot after the last; iteration visits the slots first to last. Several
// tie-breaks of the scoring depend on this order. Small sets (a level's darts): lookups are linear, and once
// warm, adding and removing allocate nothing.
#include <cstddef>
#include <iterator>
#include <vector>

template <class T>
class SlotSet {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T* const&;

    Iterator() = default;
    Iterator(const std::vector<T*>* slots, size_t index) : slots_(slots), index_(index) { Skip(); }
    reference operator*() const { return (*slots_)[index_]; }
    Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    void Skip() {
      while (index_ < slots_->size() && (*slots_)[index_] == nullptr) ++index_;
    }
    const std::vector<T*>* slots_ = nullptr;
    size_t index_ = 0;
  };

  // False when `item` is null or already a member.
  bool Add(T* item) {
    if (item == nullptr || Contains(item)) return false;
    if (!vacated_.empty()) {
      slots_[vacated_.back()] = item;
      vacated_.pop_back();
    } else {
      slots_.push_back(item);
    }
    ++count_;
    return true;
  }
  // False when `item` is not a member.
  bool Remove(T* item) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (item != nullptr && slots_[i] == item) {
        slots_[i] = nullptr;
        vacated_.push_back(i);
        --count_;
        return true;
      }
    }
    return false;
  }
  bool Contains(const T* item) const {
    if (item == nullptr) return false;
    for (T* slot : slots_)
      if (slot == item) return true;
    return false;
  }
  void Clear() {
    slots_.clear();
    vacated_.clear();
    count_ = 0;
  }
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  Iterator begin() const { return Iterator(&slots_, 0); }
  Iterator end() const { return Iterator(&slots_, slots_.size()); }

 private:
  std::vector<T*> slots_;
  // Vacated slot indices; the last one is reused first.
  std::vector<size_t> vacated_;
  size_t count_ = 0;
};
