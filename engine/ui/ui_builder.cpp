/*
 * Builds interface objects by creating a GameObject, giving it a RectTransform and then adding
 * graphics or a button to it. The larger helpers are made of the smaller ones: a label is a placed
 * rectangle plus a text, and a button adds an image, a click listener and a stretched text child.
 * Each returns a reference to what it added, so callers can adjust it further.
 */
#include "engine/ui/ui_builder.h"

#include <utility>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::build {

engine::GameObject& Rect(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  // Equal anchors leave no span between them, so the size comes from place.size alone and does not
  // follow the parent's size.
  rect.anchorMin = rect.anchorMax = place.anchor;
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

engine::GameObject& Stretched(engine::Engine& engine, std::string name, engine::Transform* parent) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  object.AddComponent<engine::ui::RectTransform>().Stretch();
  return object;
}

// The object must already have a RectTransform, as those from Rect and Stretched do: the lookup
// result is dereferenced directly.
engine::ui::RectTransform& RectOf(engine::GameObject& object) {
  return *object.GetComponent<engine::ui::RectTransform>();
}

engine::ui::Image& AddImage(engine::GameObject& object, std::string_view sprite, glm::vec4 color, bool catchesTouches) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  image.raycastTarget = catchesTouches;
  return image;
}

engine::ui::Text& AddText(engine::GameObject& object, std::string_view text, const Font& font) {
  auto& label = object.AddComponent<engine::ui::Text>();
  label.text = std::string(text);
  label.fontSize = font.size;
  label.color = font.color;
  label.outline = font.outline;
  label.shrinkToFit = font.shrinkToFit;
  label.alignment = font.alignment;
  return label;
}

engine::ui::Text& Label(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                        std::string_view text, const Font& font) {
  return AddText(Rect(engine, std::move(name), parent, place), text, font);
}

engine::ui::Button& Button(engine::Engine& engine, std::string name, engine::Transform* parent, const Place& place,
                           glm::vec4 color, std::string_view label, const Font& font, std::function<void()> onClick) {
  engine::GameObject& object = Rect(engine, std::move(name), parent, place);
  // The image has to catch touches, because hit testing skips graphics whose raycastTarget is off.
  AddImage(object, "round", color, true);
  auto& button = object.AddComponent<engine::ui::Button>();
  if (onClick) button.AddListener(std::move(onClick));
  // An empty label creates no child. Otherwise the text gets its own rectangle, which follows the
  // button's size.
  if (!label.empty()) AddText(Stretched(engine, "Label", &object.transform()), label, font);
  return button;
}

}  // namespace engine::ui::build
