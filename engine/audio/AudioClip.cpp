/*
 * Turns decoded PCM into finished clips. FromSamples refuses a bad format, then trims, resamples
 * and clamps the samples before the constructor takes them over. The order matters: Resample
 * relies on whole frames, and the clamp comes last so that it covers every stored value.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Linear interpolation is enough for short game sounds; it keeps loading cheap.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate) {
  const size_t inFrames = in.size() / channels;
  if (inFrames == 0) return {};
  // From 22050 Hz the ratio is 0.5, so 3 frames become 6, read at 0, 0.5, 1, 1.5, 2 and 2.5.
  const double ratio = static_cast<double>(fromRate) / AudioClip::kSampleRate;
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::llround(inFrames / ratio)));
  std::vector<float> out(outFrames * channels);
  for (size_t f = 0; f < outFrames; ++f) {
    const double src = f * ratio;
    const size_t i0 = std::min(static_cast<size_t>(src), inFrames - 1);
    // The last frame has no next one, so i1 stays on it and the final value is held.
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    const float t = static_cast<float>(src - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      const float a = in[i0 * channels + c];
      const float b = in[i1 * channels + c];
      out[f * channels + c] = a + (b - a) * t;
    }
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frames_(static_cast<int>(samples.size() / channels)),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples, int sampleRate) {
  if (channels != 1 && channels != 2) {
    log::Error("Audio: clip '{}' has {} channels; only mono and stereo are supported", name,
               channels);
    return nullptr;
  }
  if (sampleRate <= 0) {
    log::Error("Audio: clip '{}' has an invalid sample rate {}", name, sampleRate);
    return nullptr;
  }
  samples.resize(samples.size() / channels * channels);  // whole frames only
  if (sampleRate != kSampleRate) samples = Resample(samples, channels, sampleRate);
  // NaN and infinity become silence; std::clamp alone would let NaN through and it would spread
  // into the mix.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(samples)));
}

}  // namespace engine
