#pragma once
// Moving interface rectangles between parents of one canvas without a jump on screen.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ui_place {

// Makes `object` (with a RectTransform anchored at a point) a child of `parent`, choosing the anchored
// position that keeps its pivot where it is on screen.
void SetParentKeepingScreenPlace(engine::GameObject& object, engine::Transform* parent);

}  // namespace ui_place
