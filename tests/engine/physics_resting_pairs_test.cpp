// Trigger pairs at rest skip the narrow phase: the same events on the same frames, and the same poses, as
// when every pair is passed every step, through rest, moves into the trigger and moves out of it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/physics_scene.h"

namespace engine::test {
namespace {

// Every callback of its object, with the frame it came on.
class FrameLog : public Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void OnCollisionEnter(const Collision& c) override { Write("hits " + c.gameObject->name); }
  void OnTriggerEnter(Collider& other) override { Write("meets " + other.gameObject().name); }

 private:
  void Write(const std::string& what) {
    lines->push_back(std::to_string(engine().time().frameCount) + " " + gameObject().name + " " + what);
  }
};

struct Played {
  std::vector<std::string> lines;
  glm::vec3 ball{0.0f};
  uint64_t skipped = 0;
};

// A trigger standing on a desk with a resting ball and a post against it; then a kinematic body sweeps
// through it, the post is moved away and back, and the ball is knocked off.
Played Play(bool skipping) {
  Engine engine{{}};
  engine.physics().SetPairSkipping(skipping);
  Played run;
  auto make = [&](const char* name, glm::vec3 at) -> GameObject& {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<FrameLog>().lines = &run.lines;
    return o;
  };
  make("Desk", {0.0f, -0.5f, 0.0f}).AddComponent<BoxCollider>().size = {10.0f, 1.0f, 10.0f};
  GameObject& zone = make("Zone", {0.0f, 0.6f, 0.0f});
  auto& capsule = zone.AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.radius = 0.3f;
  capsule.height = 1.4f;
  GameObject& ball = make("Ball", {0.55f, 0.3f, 0.0f});
  ball.AddComponent<SphereCollider>().radius = 0.3f;
  Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
  GameObject& post = make("Post", {-0.5f, 0.6f, 0.0f});
  post.AddComponent<CapsuleCollider>().radius = 0.25f;
  GameObject& carried = make("Carried", {0.0f, 1.0f, -3.0f});
  carried.AddComponent<SphereCollider>().radius = 0.2f;
  carried.AddComponent<Rigidbody>().isKinematic = true;

  for (int frame = 0; frame < 420; ++frame) {
    if (frame >= 150 && frame < 210) carried.transform().Translate({0.0f, 0.0f, 0.1f});
    if (frame == 240) post.transform().SetPosition({-3.0f, 0.6f, 0.0f});
    if (frame == 270) post.transform().SetPosition({-0.5f, 0.6f, 0.0f});
    if (frame == 300) ballBody.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    engine.Tick(1.0f / 60.0f);
  }
  run.ball = ball.transform().Position();
  run.skipped = engine.physics().SkippedPairPasses();
  return run;
}

TEST(PhysicsRestingPairsTest, SkippingChangesNoEventAndNoPose) {
  const Played skipped = Play(true);
  const Played passed = Play(false);
  EXPECT_EQ(skipped.lines, passed.lines);
  EXPECT_EQ(std::memcmp(&skipped.ball, &passed.ball, sizeof(glm::vec3)), 0);
  EXPECT_GT(skipped.skipped, 0u);
  EXPECT_EQ(passed.skipped, 0u);

  // The scene does what it says: every kind of entry into the resting trigger reports.
  auto has = [&](const std::string& what) {
    return std::any_of(skipped.lines.begin(), skipped.lines.end(),
                       [&](const std::string& line) { return line.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has("Zone meets Carried"));
  EXPECT_TRUE(has("Zone meets Ball"));
  EXPECT_TRUE(has("Zone meets Desk"));
  int postEntries = 0;
  for (const std::string& line : skipped.lines) postEntries += line.find("Zone meets Post") != std::string::npos;
  EXPECT_EQ(postEntries, 2);
}

}  // namespace
}  // namespace engine::test
