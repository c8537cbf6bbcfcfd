#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / s.size()));
}

class Presets : public ::testing::TestWithParam<std::string> {};

TEST_P(Presets, AreDeterministicAudibleAndClickFree) {
  auto clip = ClipSynth::Preset(GetParam());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), GetParam());
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GT(clip->length(), 0.03f);
  EXPECT_LT(clip->length(), 2.0f);

  const auto& s = clip->samples();
  EXPECT_EQ(s, ClipSynth::Preset(GetParam())->samples());
  EXPECT_LE(Peak(s, 0, s.size()), 1.0f);
  EXPECT_GT(Peak(s, 0, s.size()), 0.2f);
  EXPECT_GT(Rms(s), 0.02f);
  // Silence at both ends: the first and last millisecond stay tiny.
  const size_t ms = AudioClip::kSampleRate / 1000;
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LT(Peak(s, 0, ms), 0.05f);
  EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ClipSynth, Presets, ::testing::ValuesIn(ClipSynth::PresetNames()));

TEST(ClipSynth, HarshRecipesAreTamed) {
  // No attack, no release, far too loud: still no click and no clipping.
  SynthRecipe r;
  r.name = "harsh";
  SynthNote n;
  n.wave = Waveform::Square;
  n.duration = 0.1f;
  n.freqStart = n.freqEnd = 220.0f;
  n.volume = 5.0f;
  n.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  r.notes = {n};
  auto clip = ClipSynth::Synthesize(r);
  const auto& s = clip->samples();
  EXPECT_NEAR(Peak(s, 0, s.size()), ClipSynth::kPeak, 1e-4);
  EXPECT_LT(Peak(s, 0, 20), 0.1f);
  EXPECT_LT(Peak(s, s.size() - 20, s.size()), 0.1f);
}

TEST(ClipSynth, NoiseFollowsTheSeed) {
  auto r = *ClipSynth::Recipe("whoosh");
  auto a = ClipSynth::Synthesize(r);
  r.seed += 1;
  auto b = ClipSynth::Synthesize(r);
  EXPECT_NE(a->samples(), b->samples());
}

TEST(ClipSynth, UnknownPresetIsAnError) {
  LogCapture logs;
  EXPECT_EQ(ClipSynth::Preset("kazoo"), nullptr);
  EXPECT_TRUE(logs.Contains("kazoo", LogLevel::Error));
  auto empty = ClipSynth::Synthesize(SynthRecipe{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(Peak(empty->samples(), 0, empty->samples().size()), 0.0f);
}

}  // namespace
