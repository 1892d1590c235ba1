#include "actors/mark_adder_container.h"

#include <algorithm>

#include "engine/engine.h"

void MarkAdderContainer::Start() {
  auto& children = transform().Children();
  if (children.empty()) return;
  if (ForceMarkAdderIndex < 0) ForceMarkAdderIndex = engine().random().Range(0, static_cast<int>(children.size()));
  // A forced index past the variants shows the last one rather than none.
  const size_t index = std::min(static_cast<size_t>(ForceMarkAdderIndex), children.size() - 1);
  engine::GameObject& chosen = children[index]->gameObject();
  CurrentMarkAdder = chosen.GetComponent<MarkAdder>();
  chosen.SetActive(true);
  if (!CurrentMarkAdder) CurrentMarkAdder = chosen.GetComponentInChildren<MarkAdder>();
}
