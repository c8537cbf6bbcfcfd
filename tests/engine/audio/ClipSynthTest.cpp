/*
 * Turns recipes into clips, directly through ClipSynth and by name through SynthRegistry, and
 * compares the samples. Synthesis gives the same samples for the same recipe and seed, so the
 * registry is checked by exact equality with a direct rendering. The other tests cover level
 * limits, soft edges, the effect of the seed, and what comes back for an unknown name or a recipe
 * without notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthRegistry.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The range is half open, and a "to" beyond the end is cut to the clip's size. An empty range
// gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// A short chirp over a burst of noise.
SynthRecipe Chirp() {
  SynthRecipe r;
  r.name = "chirp";
  // The seed is fixed because the noise depends on it: two calls must give recipes that render to
  // identical samples.
  r.seed = 5;
  SynthNote tone;
  tone.duration = 0.05f;
  tone.freqStart = 600.0f;
  tone.freqEnd = 1200.0f;
  tone.volume = 0.6f;
  SynthNote hiss;
  hiss.wave = Waveform::Noise;
  hiss.duration = 0.04f;
  hiss.freqStart = hiss.freqEnd = 2000.0f;
  hiss.volume = 0.4f;
  r.notes = {tone, hiss};
  return r;
}

TEST(SynthRegistry, MakesTheNamedSoundAndTheLastRecipeOfANameWins) {
  SynthRegistry sounds;
  sounds.Add(Chirp());
  SynthRecipe quiet = Chirp();
  quiet.name = "quiet";
  quiet.gain = 0.1f;
  sounds.Add(quiet);
  EXPECT_EQ(sounds.Names(), (std::vector<std::string>{"chirp", "quiet"}));

  auto clip = sounds.Make("chirp");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "chirp");
  EXPECT_EQ(clip->samples(), ClipSynth::Synthesize(Chirp())->samples());

  SynthRecipe louder = Chirp();
  louder.gain = 2.0f;
  sounds.Add(louder);
  // Adding a name again replaces its recipe and leaves no second entry.
  EXPECT_EQ(sounds.Names(), (std::vector<std::string>{"chirp", "quiet"}));
  EXPECT_EQ(sounds.Make("chirp")->samples(), ClipSynth::Synthesize(louder)->samples());
}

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
  // Twenty samples are under half a millisecond. A bare square wave would stand at full level from
  // the first sample, so a low peak here means that the edge was softened.
  EXPECT_LT(Peak(s, 0, 20), 0.1f);
  EXPECT_LT(Peak(s, s.size() - 20, s.size()), 0.1f);
}

TEST(ClipSynth, NoiseFollowsTheSeed) {
  SynthRecipe r = Chirp();
  auto a = ClipSynth::Synthesize(r);
  // The notes stay the same, so the difference in samples can come only from the noise.
  r.seed += 1;
  auto b = ClipSynth::Synthesize(r);
  EXPECT_NE(a->samples(), b->samples());
}

TEST(ClipSynth, UnknownNameIsAnError) {
  LogCapture logs;
  EXPECT_EQ(SynthRegistry().Make("kazoo"), nullptr);
  EXPECT_TRUE(logs.Contains("kazoo", LogLevel::Error));
  // A recipe without notes is not an error: it gives a clip, not null. Peak is 0 for silence and
  // for no samples alike, so the length is left open.
  auto empty = ClipSynth::Synthesize(SynthRecipe{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(Peak(empty->samples(), 0, empty->samples().size()), 0.0f);
}

}  // namespace
