#pragma once
// Components of one kind in creation order, kept by their own create and destroy callbacks, so that a walk
// over them costs what they number, not what the scene holds.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ComponentList {
 public:
  void Add(T& component) {
    items_.insert(std::upper_bound(items_.begin(), items_.end(), &component,
                                   [](const T* a, const T* b) { return a->Sequence() < b->Sequence(); }),
                  &component);
  }
  void Remove(T& component) { std::erase(items_, &component); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
