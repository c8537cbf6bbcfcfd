/*
 * Steps an Engine with an AudioSystem frame by frame and checks when sources start, pause, end and
 * what time they report. A tick moves sound on by kDt of real time, so clip lengths are counted in
 * ticks, and tests look on both sides of the tick where a clip should end. Play, Pause and Stop
 * show their effect at once, whereas a clip running out shows only after a tick. Voices are
 * counted per source and for the whole system, which reveals voices left behind after a source has
 * gone quiet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// At this step the usual lengths are whole numbers of ticks: 0.25 s is 15 and 0.5 s is 30.
constexpr double kDt = 1.0 / 60.0;

std::shared_ptr<const AudioClip> Clip(float seconds, float value = 0.5f) {
  const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  return AudioClip::FromSamples("tone", 1, std::vector<float>(frames, value));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The returned pointer is borrowed: the component belongs to its game object and dies with it.
  // The clip may be null, which the test for a missing clip relies on.
  AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }

  Engine engine{EngineConfig{kDt}};
  // Must stay below engine: members are initialised in declaration order, and this one calls into
  // it.
  AudioSystem& audio = engine.AddModule<AudioSystem>();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
  AudioSource* s = MakeSource(Clip(0.5f));  // 30 frames of 1/60 s
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  engine.RunFrames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29 * kDt, 1e-3);
  engine.Tick();
  EXPECT_FALSE(s->isPlaying());
  // A clip that has run out rewinds to 0 instead of staying at its length.
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, FollowsRealTimeAndPitch) {
  // Slowing the game does not slow its sounds; pitch does.
  Time::SetTimeScale(0.0f);
  // At pitch 2 the half second lasts 0.25 s, so the end falls on tick 15 even with the game's time
  // scale at 0.
  AudioSource* s = MakeSource(Clip(0.5f));
  s->SetPitch(2.0f);
  s->Play();
  engine.RunFrames(14);
  EXPECT_TRUE(s->isPlaying());
  engine.Tick();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  AudioSource* s = MakeSource(Clip(0.5f));
  s->SetLoop(true);
  s->Play();
  engine.RunFrames(75);  // 1.25 s
  EXPECT_TRUE(s->isPlaying());
  // 1.25 s is two full passes of 0.5 s and 0.25 s of the third.
  EXPECT_NEAR(s->time(), 0.25, 1e-3);
  // Turning the loop off lets it finish its current pass.
  s->SetLoop(false);
  // Half of the pass is left, about 15 ticks. It still plays after 14, and the two ticks that
  // follow leave one to spare for rounding in the wrapped position.
  engine.RunFrames(14);
  EXPECT_TRUE(s->isPlaying());
  engine.RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  AudioSource* s = MakeSource(Clip(0.5f));
  s->Play();
  engine.RunFrames(10);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  engine.RunFrames(60);
  EXPECT_NEAR(s->time(), 10 * kDt, 1e-3);
  // A paused clip keeps its voice, so it still counts against the limit on voices.
  EXPECT_EQ(audio.activeVoiceCount(), 1);
  s->UnPause();
  // Ten of the 30 ticks were used before the pause, so 20 remain: 19 still playing, then the last.
  engine.RunFrames(19);
  EXPECT_TRUE(s->isPlaying());
  engine.Tick();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopAndSetTime) {
  AudioSource* s = MakeSource(Clip(0.5f));
  s->SetTime(0.25f);  // while stopped: where the next Play starts
  s->Play();
  // Starting at 0.25 s leaves 15 of the clip's 30 ticks.
  engine.RunFrames(14);
  EXPECT_TRUE(s->isPlaying());
  engine.Tick();
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  engine.RunFrames(5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = MakeSource(Clip(1.0f));
  s->Play();
  s->PlayOneShot(Clip(0.25f));
  s->PlayOneShot(Clip(0.25f));
  s->PlayOneShot(Clip(0.5f));
  // One voice for the clip and three for the one-shots; a new one-shot does not replace an earlier
  // one.
  EXPECT_EQ(s->voiceCount(), 4);
  EXPECT_EQ(audio.activeVoiceCount(), 4);
  // After 15 ticks both quarter-second one-shots are over. After 15 more the half-second one is
  // too, leaving the clip.
  engine.RunFrames(15);
  EXPECT_EQ(s->voiceCount(), 2);
  engine.RunFrames(15);
  EXPECT_EQ(s->voiceCount(), 1);
  EXPECT_TRUE(s->isPlaying());
  // Stop silences the one-shots too.
  s->PlayOneShot(Clip(0.5f));
  s->Stop();
  EXPECT_EQ(audio.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VoicesAreLimitedAndTheOldestOneShotMakesRoom) {
  AudioSource* music = MakeSource(Clip(1.0f));
  music->SetLoop(true);
  music->Play();
  AudioSource* sfx = MakeSource(Clip(1.0f));
  // Beside the music there is room for kMaxVoices - 1 one-shots, so the last nine calls each push
  // out an older one. The music started before them all, so going by age alone would have removed
  // it first.
  for (int i = 0; i < AudioSystem::kMaxVoices + 8; ++i) sfx->PlayOneShot(Clip(0.5f));
  EXPECT_EQ(audio.activeVoiceCount(), AudioSystem::kMaxVoices);
  EXPECT_EQ(sfx->voiceCount(), AudioSystem::kMaxVoices - 1);
  EXPECT_TRUE(music->isPlaying());  // the looping clip is kept
  // The surviving one-shots last 30 ticks; one tick later only the loop is left.
  engine.RunFrames(31);
  EXPECT_EQ(audio.activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStops) {
  AudioSource* s = MakeSource(Clip(1.0f));
  // Rules out play-on-awake as a source of sound when the object is activated again below.
  s->SetPlayOnAwake(false);
  s->Play();
  s->PlayOneShot(Clip(1.0f));
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.activeVoiceCount(), 0);
  s->gameObject().SetActive(true);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->SetEnabled(false);
  EXPECT_EQ(audio.activeVoiceCount(), 0);
  {
    // Captures only within this block, so the warning found must come from the refused Play.
    LogCapture logs;
    s->Play();  // refused, and said so
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(logs.Contains("cannot play", LogLevel::Warn));
  }
  s->SetEnabled(true);

  s->Play();
  Destroy(&s->gameObject());
  // The destruction has taken effect once this tick is over. From here on s dangles, so the checks
  // ask the audio system instead.
  engine.Tick();
  EXPECT_EQ(audio.activeVoiceCount(), 0);
  engine.RunFrames(60);  // nothing reaches the freed source
}

TEST_F(AudioSourceTest, PlayOnAwakeForSceneObjects) {
  auto clip = Clip(0.5f);
  engine.scenes().Register("Room", 0, [clip](Scene& scene) {
    // The clip is set only after AddComponent has returned, so play-on-awake has to be acted on
    // later than that to find it.
    scene.CreateObject("ambience")->AddComponent<AudioSource>()->SetClip(clip);
    auto* quiet = scene.CreateObject("quiet")->AddComponent<AudioSource>();
    quiet->SetClip(clip);
    quiet->SetPlayOnAwake(false);
  });
  engine.scenes().LoadSceneAsync("Room");
  // The load is only requested above; this one tick builds the scene and starts its sources.
  engine.Tick();
  EXPECT_TRUE(FindGameObject("ambience")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(FindGameObject("quiet")->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, ApplicationPauseFreezesSound) {
  AudioSource* s = MakeSource(Clip(0.5f));
  s->Play();
  engine.RunFrames(10);
  engine.SetPaused(true);
  engine.RunFrames(60);
  // Unlike Pause() on the source, pausing the application leaves isPlaying() true; only the
  // position stands still.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 10 * kDt, 1e-3);
  engine.SetPaused(false);
  engine.RunFrames(20);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, RemovingTheAudioSystemSilencesSources) {
  AudioSource* s = MakeSource(Clip(1.0f));
  s->Play();
  // The fixture's audio reference must not be used after this, so the rest of the test asks the
  // source alone.
  engine.RemoveModule<AudioSystem>();
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // no audio module: quietly nothing
  EXPECT_FALSE(s->isPlaying());
  engine.RunFrames(3);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarns) {
  LogCapture logs;
  AudioSource* s = MakeSource(nullptr);
  s->Play();
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  // One warning from Play and one from PlayOneShot.
  EXPECT_EQ(logs.Count("no clip"), 2u);
}

}  // namespace
