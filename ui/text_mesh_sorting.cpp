/*
 * Copies the layer and order every frame, so a changed field takes effect at the next update.
 */
#include "ui/text_mesh_sorting.h"

#include "engine/effects/text_mesh.h"
#include "engine/game_object.h"

void TextMeshSorting::Update() {
  if (auto* text = gameObject().GetComponent<engine::TextMesh>()) {
    text->sortingLayer = SortingLayerName;
    text->sortingOrder = SortingOrder;
  }
}
