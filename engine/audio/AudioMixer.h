#pragma once
// Sums playing voices into interleaved stereo float at AudioClip::kSampleRate.
//
// Threads: the request functions and Collect are called from the main thread;
// Render/Advance from the backend (the audio thread, or the main thread for the
// silent backend), never two at once. Requests queue under a short lock and take
// effect at the start of the next block; results come back the same way.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

// What the mixer tells the main thread after each block.
struct MixerReport {
  std::vector<uint32_t> ended;                         // voices that reached their end
  std::vector<std::pair<uint32_t, double>> positions;  // frame position of each voice
};

struct VoiceParams {
  float gain = 1.0f;   // everything but the master volume
  float pitch = 1.0f;  // playback rate
  bool loop = false;
};

class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 32;
  // Stopped voices fade out over this many frames instead of cutting (a click).
  static constexpr int kStopFadeFrames = 256;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Main thread. `voice` ids are chosen by the caller, non-zero and unique.
  void Start(uint32_t voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
             double startFrame = 0.0);
  void Stop(uint32_t voice);
  void SetPaused(uint32_t voice, bool paused);
  void Seek(uint32_t voice, double frame);
  void SetParams(uint32_t voice, const VoiceParams& params);
  void StopAll();
  // Clamped to [0, 1].
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_.load(std::memory_order_relaxed); }
  // While suspended (the application is in the background) nothing sounds or moves.
  void SetSuspended(bool suspended) { suspended_.store(suspended, std::memory_order_relaxed); }

  // Main thread: voices that ended since the last call, and current positions.
  void Collect(MixerReport& out);

  // Backend. Writes `frames` stereo frames: the voices' sum times the master
  // volume, kept inside [-1, 1] by a soft limiter.
  void Render(float* out, int frames);
  // Moves voices on by `frames` without producing sound.
  void Advance(int frames);

  // The limiter: identity below a knee, then a smooth approach to ±1.
  static float SoftClip(float x);

 private:
  struct Command {
    enum class Kind : uint8_t { Start, Stop, Pause, Resume, Seek, Params, StopAll };
    Kind kind;
    uint32_t voice = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double frame = 0.0;
  };
  struct Voice {
    uint32_t id = 0;                        // 0 for a fading tail
    std::shared_ptr<const AudioClip> clip;  // null when the slot is free
    double position = 0.0;
    float gain = 0.0f;
    float targetGain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    int fade = 0;  // frames left of a stop fade
  };

  void Post(Command command);
  void ApplyCommands(bool rendering);
  void Apply(Command& c, bool rendering);
  Voice* Find(uint32_t id);
  Voice* FreeSlot();
  void Retire(Voice& v, bool ended);
  // Puts a voice at `frame`; past the end it wraps (loop) or ends.
  void Place(Voice& v, double frame);
  void MixVoice(Voice& v, float* out, int frames);
  void AdvanceVoice(Voice& v, double frames);
  void Publish();

  std::mutex mutex_;
  // Guarded by mutex_.
  std::vector<Command> pending_;
  std::vector<uint32_t> ended_;
  std::vector<std::pair<uint32_t, double>> positions_;
  std::vector<std::shared_ptr<const AudioClip>> retired_;  // freed on the main thread

  // Backend side only.
  std::vector<Command> work_;
  std::vector<uint32_t> endedLocal_;
  std::vector<std::shared_ptr<const AudioClip>> retiredLocal_;
  std::array<Voice, kMaxVoices * 2> voices_;  // room for fading tails
  float appliedMaster_ = 1.0f;

  std::atomic<float> master_{1.0f};
  std::atomic<bool> suspended_{false};
};

}  // namespace engine
