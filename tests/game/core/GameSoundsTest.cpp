// The game's synthesised sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRegistry.h"
#include "game/core/GameSounds.h"

namespace {

// Largest absolute sample in the half-open range from..to. The end is also limited to the size of
// the vector, and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Sums in double so that many small squares do not lose precision. Needs at least one sample,
// because the sum is divided by the count.
float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / s.size()));
}

std::vector<std::string> SoundNames() {
  std::vector<std::string> names;
  for (const engine::SynthRecipe& r : game::GameSounds()) names.push_back(r.name);
  return names;
}

class GameSounds : public ::testing::TestWithParam<std::string> {
 protected:
  GameSounds() { sounds.Add(game::GameSounds()); }
  engine::SynthRegistry sounds;
};

TEST_P(GameSounds, AreDeterministicAudibleAndClickFree) {
  auto clip = sounds.Make(GetParam());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), GetParam());
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GT(clip->length(), 0.03f);
  EXPECT_LT(clip->length(), 2.0f);

  const auto& s = clip->samples();
  // Makes the clip a second time and compares it sample by sample, so a recipe may not depend on
  // state left by an earlier run.
  EXPECT_EQ(s, sounds.Make(GetParam())->samples());
  EXPECT_LE(Peak(s, 0, s.size()), 1.0f);
  EXPECT_GT(Peak(s, 0, s.size()), 0.2f);
  EXPECT_GT(Rms(s), 0.02f);
  // Silence at both ends: the first and last millisecond stay tiny.
  const size_t ms = engine::AudioClip::kSampleRate / 1000;
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LT(Peak(s, 0, ms), 0.05f);
  // The subtraction is unsigned, so the clip must be at least one millisecond long; the length
  // expected above is over thirty times that.
  EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.05f);
}

// Makes one test per recipe, so a newly added sound is checked without changes here.
INSTANTIATE_TEST_SUITE_P(Recipes, GameSounds, ::testing::ValuesIn(SoundNames()));

}  // namespace
