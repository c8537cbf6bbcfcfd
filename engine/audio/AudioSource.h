#pragma once
// Plays clips on a game object. Settings are plain state; the sound itself
// lives in the AudioSystem's mixer. A source falls silent when its object is
// deactivated or destroyed, or when it is disabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;
struct VoiceParams;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A clone copies the settings, not what is sounding.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback rate, clamped to [0.1, 3]
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays the clip whenever the source becomes active and enabled (default on,
  // so a scene builder only has to set the clip).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the clip from the start (or from a time set while it was stopped),
  // restarting it if it was already playing or paused.
  void Play();
  // Stops the clip and every one-shot; time() goes back to 0.
  void Stop();
  // Pause holds the clip and the one-shots sounding where they are; UnPause
  // resumes them. One-shots started while paused play.
  void Pause();
  void UnPause();
  // Plays `clip` over whatever is sounding, at volume() * volumeScale. Several
  // may overlap; they follow the source's volume, mute and pitch.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot sounds (not while paused).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);
  // Voices this source holds: the clip and its one-shots.
  int voiceCount() const { return (voice_ ? 1 : 0) + static_cast<int>(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    uint32_t id;
    float scale;
    bool paused;
  };

  AudioSystem* System() const;
  VoiceParams Params(float scale, bool loop) const;
  void PushParams();
  void StopVoices();
  void OnVoiceEnded(uint32_t id);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;     // the clip's voice
  float startTime_ = 0.0f;  // where Play starts
  uint32_t voice_ = 0;      // the clip's voice; 0 when it is not sounding
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
