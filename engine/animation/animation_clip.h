#pragma once
// A clip: keyframed local transforms of bones (found by name on the rig) and named events at clip times.
// Between keys positions and scales run linearly and rotations by slerp; before the first key and after the
// last a channel holds that key's value. A bone channel without keys is left alone.
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

struct Vec3Key {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};

struct QuatKey {
  float time = 0.0f;
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BoneTrack {
  std::string bone;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;

  // Writes this track's pose at `time` (clip seconds) into `bone`'s local transform.
  void Apply(float time, Transform& target) const;
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

class AnimationClip {
 public:
  // `durationSeconds` >= 0; a looping clip wraps at its duration.
  AnimationClip(std::string name, float durationSeconds, bool loop);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  bool loop() const { return loop_; }
  const std::vector<BoneTrack>& tracks() const { return tracks_; }
  // In time order; events at the same time keep the order they were added in.
  const std::vector<ClipEvent>& events() const { return events_; }

  // Keys at `time` seconds in [0, duration]; added in any order, kept in time order. A key at a time that
  // already has one replaces it.
  AnimationClip& PositionKey(std::string_view bone, float time, glm::vec3 localPosition);
  AnimationClip& RotationKey(std::string_view bone, float time, glm::quat localRotation);
  // Euler angles in degrees, as Transform::SetLocalEulerAngles takes them.
  AnimationClip& EulerKey(std::string_view bone, float time, glm::vec3 localDegrees);
  AnimationClip& ScaleKey(std::string_view bone, float time, glm::vec3 localScale);
  // An event raised when the clip's time reaches `time` seconds in [0, duration].
  AnimationClip& Event(float time, std::string name);

 private:
  BoneTrack& Track(std::string_view bone);
  void CheckTime(float time, const char* what) const;

  std::string name_;
  float duration_;
  bool loop_;
  std::vector<BoneTrack> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace engine
