#pragma once
// Decoded sound: interleaved float PCM (mono or stereo) at the mixer's rate.
// Clips are immutable once made and shared between sources and the mixer.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `samples` are interleaved frames of `channels` (1 or 2) at `sampleRate`;
  // other rates are resampled to kSampleRate. Values are clamped to [-1, 1].
  // Returns null (and logs) for an unusable channel count or rate.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels,
                                                std::vector<float> samples,
                                                int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  // Sample of `channel` at `frame` (mono clips answer any channel).
  float Sample(int frame, int channel) const {
    return samples_[static_cast<size_t>(frame) * channels_ + (channels_ == 2 ? channel : 0)];
  }

 private:
  AudioClip(std::string name, int channels, std::vector<float> samples);

  std::string name_;
  int channels_;
  int frames_;
  std::vector<float> samples_;
};

}  // namespace engine
