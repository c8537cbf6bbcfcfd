/*
 * Plays constant, ramp and stereo clips through an AudioMixer and judges the result by the samples
 * of the rendered blocks. The parameterised part goes through an Engine, an AudioSystem and an
 * AudioSource and then pulls blocks from the system's mixer, while the fixture tests drive a bare
 * mixer by voice id. A test's timeline is its sequence of Render calls, so an expected value
 * depends on how many blocks came before it. Gain changes are spread over a block, which is why
 * some tests render once to settle and measure on the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Counted in frames, not floats. It has to be larger than AudioMixer::kStopFadeFrames, because the
// stop test reads the frame just after the fade from a single block.
constexpr int kBlock = 512;

// With a constant signal the peak shows the gain directly, whichever part of the clip a block
// covers. The default second is far longer than the few blocks a test renders, so the clip's end
// stays out of the picture.
std::shared_ptr<const AudioClip> Constant(float value, float seconds = 1.0f) {
  const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  return AudioClip::FromSamples("dc", 1, std::vector<float>(frames, value));
}

// Samples are interleaved: channel c of frame i is at samples[i * kChannels + c]. Peak looks at
// both channels and takes absolute values, so a negative swing counts too.
struct Block {
  std::vector<float> samples = std::vector<float>(kBlock * AudioMixer::kChannels);
  float Peak() const {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
  }
};

// Playback goes on where the previous call left it, so successive calls return successive
// stretches of 512 frames.
Block Render(AudioMixer& mixer) {
  Block b;
  mixer.Render(b.samples.data(), kBlock);
  return b;
}

// The expected peak is the clip's 0.5 times the gains in force: "volume and master" gives 0.5 *
// 0.5 * 0.5 = 0.125.
struct GainCase {
  const char* what;
  float volume;
  bool mute;
  float master;
  float oneShotScale;  // < 0: Play() the clip instead
  float expectedPeak;
};

class MixLevels : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixLevels, ScaleTheMixedOutput) {
  const GainCase& c = GetParam();
  Engine engine{EngineConfig{1.0 / 60.0}};
  AudioSystem& audio = engine.AddModule<AudioSystem>();
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(Constant(0.5f));
  source->SetVolume(c.volume);
  source->SetMute(c.mute);
  audio.SetMasterVolume(c.master);
  if (c.oneShotScale < 0.0f)
    source->Play();
  else
    source->PlayOneShot(Constant(0.5f), c.oneShotScale);
  Render(audio.mixer());  // lets the master volume settle
  Block b = Render(audio.mixer());
  EXPECT_NEAR(b.Peak(), c.expectedPeak, 1e-5) << c.what;
  EXPECT_NEAR(b.samples[0], b.samples[1], 1e-6) << "mono plays on both channels";
  // In the one-shot cases Play() is never called, so this also holds a source to be playing when
  // it has nothing but a one-shot.
  EXPECT_TRUE(source->isPlaying()) << "muted sources keep playing";
}

// The last row shows that a one-shot is scaled by its source's volume as well as by its own scale:
// 0.5 * 0.5 * 1.0 = 0.25.
INSTANTIATE_TEST_SUITE_P(
    AudioMixer, MixLevels,
    ::testing::Values(GainCase{"full", 1.0f, false, 1.0f, -1.0f, 0.5f},
                      GainCase{"volume", 0.5f, false, 1.0f, -1.0f, 0.25f},
                      GainCase{"mute", 1.0f, true, 1.0f, -1.0f, 0.0f},
                      GainCase{"master", 1.0f, false, 0.5f, -1.0f, 0.25f},
                      GainCase{"volume and master", 0.5f, false, 0.5f, -1.0f, 0.125f},
                      GainCase{"master off", 1.0f, false, 0.0f, -1.0f, 0.0f},
                      GainCase{"one-shot scale", 1.0f, false, 1.0f, 0.5f, 0.25f},
                      GainCase{"muted one-shot", 1.0f, true, 1.0f, 1.0f, 0.0f},
                      GainCase{"one-shot with volume", 0.5f, false, 1.0f, 1.0f, 0.25f}));

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixer mixer;
};

TEST_F(AudioMixerTest, ChangesWhilePlayingGlideThenSettle) {
  // In the braces the first value is the volume and the second the pitch.
  mixer.Start(1, Constant(0.5f), {1.0f, 1.0f, false});
  EXPECT_NEAR(Render(mixer).Peak(), 0.5f, 1e-6);
  mixer.SetParams(1, {0.0f, 1.0f, false});
  Block glide = Render(mixer);
  EXPECT_GT(glide.samples[0], 0.45f);  // no sudden jump
  // The peak covers the whole second block, so the glide must have finished within the 512 frames
  // of the first.
  EXPECT_NEAR(Render(mixer).Peak(), 0.0f, 1e-6);
}

TEST_F(AudioMixerTest, StopFadesOutInsteadOfCutting) {
  mixer.Start(1, Constant(0.5f), {1.0f, 1.0f, false});
  Render(mixer);
  mixer.Stop(1);
  Block b = Render(mixer);
  EXPECT_GT(b.samples[0], 0.45f);
  // This is the left sample of the first frame after the fade. The comparison is exact because a
  // stopped voice contributes nothing from there on.
  EXPECT_EQ(b.samples[AudioMixer::kStopFadeFrames * AudioMixer::kChannels], 0.0f);
  EXPECT_EQ(Render(mixer).Peak(), 0.0f);
}

TEST_F(AudioMixerTest, LoudSumsAreLimitedSmoothly) {
  // Eight voices of 0.5 add up to 4.0, four times full scale.
  for (uint32_t id = 1; id <= 8; ++id) mixer.Start(id, Constant(0.5f), {1.0f, 1.0f, false});
  Block b = Render(mixer);
  EXPECT_LE(b.Peak(), 1.0f);
  EXPECT_GT(b.Peak(), 0.95f);
  // Below the knee the limiter leaves the signal alone; above it stays monotonic.
  EXPECT_EQ(AudioMixer::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(AudioMixer::SoftClip(-0.7f), -0.7f);
  float last = 0.0f;
  // The sweep goes well past the 4.0 reached above. Equal neighbours are allowed, since the curve
  // flattens out towards 1.
  for (float x = 0.0f; x < 20.0f; x += 0.01f) {
    const float y = AudioMixer::SoftClip(x);
    EXPECT_GE(y, last);
    EXPECT_LE(y, 1.0f);
    last = y;
  }
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirChannelsAndEndsAreReported) {
  std::vector<float> lr;
  for (int i = 0; i < 100; ++i) lr.insert(lr.end(), {0.3f, -0.6f});
  mixer.Start(7, AudioClip::FromSamples("lr", 2, lr), {1.0f, 1.0f, false});
  Block b = Render(mixer);
  EXPECT_NEAR(b.samples[10 * 2], 0.3f, 1e-6);
  EXPECT_NEAR(b.samples[10 * 2 + 1], -0.6f, 1e-6);
  // The clip has 100 frames and the block 512, so frame 200 lies in the silent remainder.
  EXPECT_EQ(b.samples[200 * 2], 0.0f);  // the clip is over
  MixerReport report;
  mixer.Collect(report);
  EXPECT_EQ(report.ended, std::vector<uint32_t>{7});
  EXPECT_TRUE(report.positions.empty());
}

TEST_F(AudioMixerTest, PitchChangesTheRateWithInterpolation) {
  std::vector<float> ramp(1000);
  // The value at frame i is i/1000, so an output sample tells which clip position it was read
  // from.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  auto clip = AudioClip::FromSamples("ramp", 1, ramp);
  mixer.Start(1, clip, {1.0f, 2.0f, false});
  // The last argument is the start position in clip frames: this voice begins at frame 500, value
  // 0.5.
  mixer.Start(2, clip, {1.0f, 0.5f, false}, 500.0);
  Block fast = Render(mixer);
  // Voice 2 needs a block to fade out. Voice 1 takes two clip frames per output frame and ran out
  // after 500 of the first 512, so voice 3 is then heard alone.
  mixer.Stop(2);
  Render(mixer);
  mixer.Start(3, clip, {1.0f, 0.5f, false});
  Block slow = Render(mixer);
  // Voice 1 alone after frame 500 would be 2i/1000; before it, voice 2 adds (500 + i/2)/1000.
  EXPECT_NEAR(fast.samples[10 * 2], (20.0f + 505.0f) / 1000.0f, 1e-5);
  EXPECT_NEAR(slow.samples[11 * 2], 5.5f / 1000.0f, 1e-6);  // halfway between samples 5 and 6
  MixerReport report;
  mixer.Collect(report);
  // Voice 2 is absent although it is gone too: a voice ended by Stop is not reported, only one
  // that ran out.
  EXPECT_EQ(report.ended, std::vector<uint32_t>{1});  // 1000 frames at double speed: gone
}

TEST_F(AudioMixerTest, SuspendedMixerIsSilentAndStill) {
  mixer.Start(1, Constant(0.5f), {1.0f, 1.0f, false});
  mixer.SetSuspended(true);
  EXPECT_EQ(Render(mixer).Peak(), 0.0f);
  MixerReport report;
  mixer.Collect(report);
  ASSERT_EQ(report.positions.size(), 1u);
  // A suspended voice is still reported, with its position unmoved after a whole rendered block.
  EXPECT_EQ(report.positions[0].second, 0.0);
  mixer.SetSuspended(false);
  EXPECT_NEAR(Render(mixer).Peak(), 0.5f, 1e-6);
}

}  // namespace
