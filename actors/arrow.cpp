/*
 * Stretches the body along local z and puts the head at its far end.
 */
#include "actors/arrow.h"

void Arrow::SetValue(float value) {
  const float w = ArrowWidthLimit.y - (ArrowWidthLimit.y - ArrowWidthLimit.x) * value;
  const float l = ArrowLengthLimit.x + (ArrowLengthLimit.y - ArrowLengthLimit.x) * value;
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  if (ArrowBody) {
    auto& body = ArrowBody->transform();
    body.SetLocalScale({w, body.LocalScale().y, l});
    // Half the length keeps a centred body's tail at the origin: value 0.5 gives length 3.5,
    // centre 1.75.
    body.SetLocalPosition(forward * (l / 2.0f));
  }
  if (ArrowHead) ArrowHead->transform().SetLocalPosition(forward * l);
}
