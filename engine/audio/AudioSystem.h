#pragma once
// The engine's audio: owns the mixer and the backend, hands out voices to
// AudioSources and tells them when their sounds end. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SynthRegistry.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioSource;
struct MixerReport;
struct VoiceParams;

class AudioSystem : public EngineModule {
 public:
  static constexpr int kMaxVoices = 32;

  // Starts with the silent backend.
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int Order() const override { return 50; }
  void OnAttach(Engine& engine) override;
  void OnEarlyUpdate() override;
  void OnPause(bool paused) override;
  void OnDetach() override;

  // A backend that cannot open is logged and replaced by the silent one, so
  // sound can fail but the game never does.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  const char* backendName() const;

  void SetMasterVolume(float volume);  // clamped to [0, 1]
  float masterVolume() const { return masterVolume_; }

  // Voices held by sources (playing or paused), at most kMaxVoices.
  int activeVoiceCount() const { return static_cast<int>(voices_.size()); }

  // Direct access for tests and tools; game code goes through AudioSource.
  AudioMixer& mixer() { return *mixer_; }

  // The run's synthesised sounds: the game adds its recipes at start.
  SynthRegistry& synthesised() { return synthesised_; }
  const SynthRegistry& synthesised() const { return synthesised_; }

 private:
  friend class AudioSource;
  struct LiveVoice {
    uint32_t id;
    AudioSource* owner;
    double position;  // frames, as last reported
    bool loop;
    bool oneShot;
  };

  // Returns the new voice's id; when all voices are busy the oldest one-shot
  // (else the oldest voice that does not loop, else the oldest) makes room.
  uint32_t StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                      const VoiceParams& params, double startSeconds, bool oneShot);
  void StopVoice(uint32_t id);
  void PauseVoice(uint32_t id, bool paused);
  void SeekVoice(uint32_t id, double seconds);
  void UpdateVoice(uint32_t id, const VoiceParams& params);
  double VoiceTime(uint32_t id) const;

  LiveVoice* Find(uint32_t id);
  void EndVoice(size_t index);

  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioBackend> backend_;  // declared after the mixer: closed first
  std::unique_ptr<MixerReport> report_;
  std::vector<LiveVoice> voices_;  // oldest first
  SynthRegistry synthesised_;
  Engine* engine_ = nullptr;
  uint32_t nextId_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
