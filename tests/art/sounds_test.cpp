/*
 * Synthesizes each sound and measures its length, loudness and edges, then makes it again to show
 * that the samples do not vary. The shared set is checked for being a single object whose clips
 * have different ids.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "art/sounds.h"

namespace art {
namespace {

TEST(Sounds, AudibleWithinFullScaleAndRepeatable) {
  struct Case {
    const char* name;
    engine::AudioClip (*make)();
    float minSeconds, maxSeconds;
  };
  const Case cases[] = {{"hit", SynthesizeHit, 0.08f, 0.3f},
                        {"coin", SynthesizeCoin, 0.2f, 0.6f},
                        {"balloon", SynthesizeBalloonPop, 0.1f, 0.4f},
                        {"click", SynthesizeClick, 0.01f, 0.08f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::AudioClip clip = c.make();
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_GE(clip.Seconds(), c.minSeconds);
    EXPECT_LE(clip.Seconds(), c.maxSeconds);
    int peak = 0;
    double energy = 0.0;
    for (int16_t s : clip.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      // Summed as double because a square can reach about 1.07e9, and three of those overflow a
      // 32-bit int.
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 32767 / 3);
    EXPECT_LT(peak, 32767);  // never clipped
    // The root mean square covers the whole clip, so a single spike that satisfies the peak test
    // cannot pass for a sound.
    EXPECT_GT(std::sqrt(energy / clip.samples.size()), 500.0);
    // Starts and ends quietly: no click at either edge.
    EXPECT_LT(std::abs(clip.samples.front()), 3000);
    EXPECT_LT(std::abs(clip.samples.back()), 300);
    EXPECT_EQ(c.make().samples, clip.samples);
  }
}

TEST(Sounds, SharedSetIsMadeOnceWithDistinctClips) {
  const GameSounds& a = Sounds();
  // Equal addresses mean the second call returned the same object, not an equal copy.
  EXPECT_EQ(&a, &Sounds());
  EXPECT_NE(a.hit.id, a.coin.id);
  EXPECT_NE(a.coin.id, a.balloon.id);
  EXPECT_NE(a.balloon.id, a.click.id);
  EXPECT_EQ(a.coin.samples, SynthesizeCoin().samples);
}

}  // namespace
}  // namespace art
