/*
 * Keeps a source's settings and the ids of the voices it has sounding, and forwards changes to the
 * AudioSystem. Setters store the value first and then push it to running voices, so settings work
 * without an audio module too. Voices go in two ways: the source stops them and clears its own
 * ids, or the system ends them and calls OnVoiceEnded.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// voice_, oneShots_, paused_ and startTime_ keep their defaults: a copied id would let the clone
// stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  // The system keeps a raw pointer to the owner of each voice, so the voices must go before the
  // source does.
  StopVoices();
}

AudioSystem* AudioSource::System() const {
  Engine* e = Engine::TryCurrent();
  return e ? e->GetModule<AudioSystem>() : nullptr;
}

VoiceParams AudioSource::Params(float scale, bool loop) const {
  // Mute is a gain of 0, so a muted voice keeps moving and comes back in at the right place. With
  // volume 0.5 and scale 2 the gain is 1.
  return VoiceParams{mute_ ? 0.0f : volume_ * scale, pitch_, loop};
}

void AudioSource::PushParams() {
  AudioSystem* audio = System();
  if (!audio) return;
  if (voice_) audio->UpdateVoice(voice_, Params(1.0f, loop_));
  for (const OneShot& s : oneShots_) audio->UpdateVoice(s.id, Params(s.scale, false));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_) {
    if (AudioSystem* audio = System()) audio->StopVoice(voice_);
    // StopVoice does not call back, so the id is cleared here. One-shots play on.
    voice_ = 0;
    paused_ = false;
  }
  clip_ = std::move(clip);
  startTime_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
  volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
  if (volume == volume_) return;
  volume_ = volume;
  PushParams();
}

void AudioSource::SetPitch(float pitch) {
  // NaN and infinity fall back to normal speed.
  pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 3.0f) : 1.0f;
  if (pitch == pitch_) return;
  pitch_ = pitch;
  PushParams();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  PushParams();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  PushParams();
}

void AudioSource::Play() {
  if (!clip_) {
    log::Warn("Audio: '{}' has no clip to play", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warn("Audio: cannot play '{}' on '{}': the source is disabled or its object inactive",
              clip_->name(), name());
    return;
  }
  AudioSystem* audio = System();
  if (!audio) return;  // no audio module (some tools and tests): stay silent
  // Stopped first so that the old voice does not count towards the system's limit.
  if (voice_) audio->StopVoice(voice_);
  paused_ = false;
  voice_ = audio->StartVoice(*this, clip_, Params(1.0f, loop_), startTime_, false);
  startTime_ = 0.0f;
}

void AudioSource::Stop() {
  StopVoices();
  startTime_ = 0.0f;
}

void AudioSource::StopVoices() {
  if (!voice_ && oneShots_.empty()) return;
  if (AudioSystem* audio = System()) {
    if (voice_) audio->StopVoice(voice_);
    for (const OneShot& s : oneShots_) audio->StopVoice(s.id);
  }
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioSystem* audio = System();
  if (!audio) return;
  if (voice_ && !paused_) {
    paused_ = true;
    audio->PauseVoice(voice_, true);
  }
  // Each one-shot has its own flag, so one started during a pause is not held by it.
  for (OneShot& s : oneShots_) {
    if (s.paused) continue;
    s.paused = true;
    audio->PauseVoice(s.id, true);
  }
}

void AudioSource::UnPause() {
  AudioSystem* audio = System();
  if (!audio) return;
  if (voice_ && paused_) {
    paused_ = false;
    audio->PauseVoice(voice_, false);
  }
  for (OneShot& s : oneShots_) {
    if (!s.paused) continue;
    s.paused = false;
    audio->PauseVoice(s.id, false);
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    log::Warn("Audio: PlayOneShot on '{}' was given no clip", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warn("Audio: cannot play '{}' on '{}': the source is disabled or its object inactive",
              clip->name(), name());
    return;
  }
  AudioSystem* audio = System();
  if (!audio) return;
  const float scale = volumeScale > 0.0f ? std::min(volumeScale, 4.0f) : 0.0f;
  // StartVoice may end one of this source's own one-shots to make room, which changes oneShots_
  // through OnVoiceEnded, so the new entry is added after it returns.
  const uint32_t id = audio->StartVoice(*this, std::move(clip), Params(scale, false), 0.0, true);
  oneShots_.push_back({id, scale, false});
}

bool AudioSource::isPlaying() const {
  if (voice_ && !paused_) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](auto& s) { return !s.paused; });
}

bool AudioSource::isPaused() const {
  if (voice_ && paused_) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](auto& s) { return s.paused; });
}

float AudioSource::time() const {
  if (!voice_) return startTime_;
  AudioSystem* audio = System();
  return audio ? static_cast<float>(audio->VoiceTime(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  // With no clip the length is 0, so the time is 0 too; 5 s on a 2 s clip becomes 2 s.
  const float length = clip_ ? clip_->length() : 0.0f;
  seconds = seconds > 0.0f ? std::min(seconds, length) : 0.0f;
  if (!voice_) {
    startTime_ = seconds;
    return;
  }
  if (AudioSystem* audio = System()) audio->SeekVoice(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Stop also clears startTime_, so enabling the source again plays from the start.
  Stop();
}

// The system has already dropped the voice, so only this side's state is cleared. An id that is
// not held changes nothing.
void AudioSource::OnVoiceEnded(uint32_t id) {
  if (id == voice_) {
    voice_ = 0;
    paused_ = false;
    startTime_ = 0.0f;
    return;
  }
  std::erase_if(oneShots_, [&](const OneShot& s) { return s.id == id; });
}

}  // namespace engine
