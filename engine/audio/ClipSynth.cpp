#include "engine/audio/ClipSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Shortest attack and release allowed: anything quicker is heard as a click.
constexpr float kMinEdge = 0.003f;
constexpr float kTail = 0.02f;
constexpr float kEdgeFadeIn = 0.002f;
constexpr float kEdgeFadeOut = 0.005f;

float Smooth(float x) {
  return x * x * (3.0f - 2.0f * x);
}

float HeldLevel(const Envelope& e, float t) {
  const float a = std::max(e.attack, kMinEdge);
  const float d = std::max(e.decay, 0.0f);
  const float s = std::clamp(e.sustain, 0.0f, 1.0f);
  if (t < a) return Smooth(t / a);
  if (t < a + d) return 1.0f + (s - 1.0f) * Smooth((t - a) / d);
  return s;
}

float EnvelopeLevel(const Envelope& e, float duration, float t) {
  if (t < duration) return HeldLevel(e, t);
  const float r = std::max(e.release, kMinEdge);
  const float k = std::max(0.0f, 1.0f - (t - duration) / r);
  return HeldLevel(e, duration) * k * k;
}

float NoteLength(const SynthNote& n) {
  return std::max(n.duration, 0.0f) + std::max(n.envelope.release, kMinEdge);
}

// xorshift32: tiny, and the same numbers on every platform.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Band-limited square from its first odd harmonics: round, not buzzy.
float SoftSquare(float phase, float freq) {
  float v = 0.0f;
  for (int k = 1; k <= 7; k += 2) {
    if (freq * k > 8000.0f) break;  // higher partials only add hiss
    v += std::sin(kTwoPi * phase * k) / k;
  }
  return v * (4.0f / std::numbers::pi_v<float>)*0.8f;
}

// `wrap`: past the end of `out` the note goes on from its start (a loop).
void RenderNote(const SynthNote& n, uint32_t seed, std::vector<float>& out, bool wrap = false) {
  const float length = NoteLength(n);
  const size_t first = static_cast<size_t>(std::max(n.start, 0.0f) * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  const float f0 = std::max(n.freqStart, 1.0f);
  const float f1 = std::max(n.freqEnd, 1.0f);
  Noise noise{seed ? seed : 1u};
  float phase = 0.0f;
  float low = 0.0f, band = 0.0f;  // state-variable filter for noise
  const bool glides = f0 != f1;
  if (out.empty()) return;
  for (size_t i = 0; i < count && (wrap || first + i < out.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float freq = glides ? f0 * std::pow(f1 / f0, t / length) : f0;
    if (!n.arpeggio.empty()) {
      const size_t step = std::min(n.arpeggio.size() - 1,
                                   static_cast<size_t>(t / std::max(n.arpeggioStep, 0.001f)));
      freq *= std::exp2(n.arpeggio[step] / 12.0f);
    }
    float v = 0.0f;
    switch (n.wave) {
      case Waveform::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Waveform::Triangle:
        v = 1.0f - 4.0f * std::abs(phase + 0.25f - std::floor(phase + 0.25f) - 0.5f);
        break;
      case Waveform::Square:
        v = SoftSquare(phase, freq);
        break;
      case Waveform::Noise: {
        const float f =
            2.0f * std::sin(std::numbers::pi_v<float> * std::min(freq, 6000.0f) / kRate);
        const float high = noise.Next() - low - 0.8f * band;
        band += f * high;
        low += f * band;
        v = band;
        break;
      }
    }
    phase += freq / kRate;
    phase -= std::floor(phase);
    out[(first + i) % out.size()] += v * n.volume * EnvelopeLevel(n.envelope, n.duration, t);
  }
}

std::shared_ptr<AudioClip> SynthesizeLoopUncached(const SynthRecipe& recipe, float loopSeconds);

void Normalize(const SynthRecipe& recipe, std::vector<float>& out) {
  float peak = 0.0f;
  for (float& s : out) {
    s *= recipe.gain;
    peak = std::max(peak, std::abs(s));
  }
  if (peak > ClipSynth::kPeak)
    for (float& s : out) s *= ClipSynth::kPeak / peak;
}

// Everything that shapes the samples, as text: the same key, the same clip.
std::string LoopKey(const SynthRecipe& r, float loopSeconds) {
  std::string key = fmt::format("{}|{}|{}|{}|{}|{}", r.name, r.gain, r.lowpassHz, r.seed,
                                loopSeconds, r.notes.size());
  for (const SynthNote& n : r.notes) {
    key += fmt::format("|{},{},{},{},{},{},{},{},{},{},{}", static_cast<int>(n.wave), n.start,
                       n.duration, n.freqStart, n.freqEnd, n.volume, n.envelope.attack,
                       n.envelope.decay, n.envelope.sustain, n.envelope.release, n.arpeggioStep);
    for (float a : n.arpeggio) key += fmt::format(";{}", a);
  }
  return key;
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::SynthesizeLoop(const SynthRecipe& recipe, float loopSeconds) {
  // A tune takes a while to render and every run of the game (every boot of
  // a test) asks for the same one; clips are immutable, so the last few are
  // kept and shared.
  struct Cached {
    std::string key;
    std::shared_ptr<AudioClip> clip;
  };
  static std::vector<Cached> cache;
  std::string key = LoopKey(recipe, loopSeconds);
  for (const Cached& c : cache)
    if (c.key == key) return c.clip;
  std::shared_ptr<AudioClip> clip = SynthesizeLoopUncached(recipe, loopSeconds);
  if (cache.size() >= 2) cache.erase(cache.begin());
  cache.push_back({std::move(key), clip});
  return clip;
}

namespace {

std::shared_ptr<AudioClip> SynthesizeLoopUncached(const SynthRecipe& recipe, float loopSeconds) {
  std::vector<float> out(static_cast<size_t>(std::max(loopSeconds, 0.01f) * kRate), 0.0f);
  uint32_t seed = recipe.seed;
  for (const SynthNote& n : recipe.notes) {
    RenderNote(n, seed, out, true);
    seed = seed * 1664525u + 1013904223u;
  }
  if (recipe.lowpassHz > 0.0f) {
    // Once round to settle the filter on the loop's end, then for real, so
    // the filtered end meets the filtered start.
    const float a = 1.0f - std::exp(-kTwoPi * recipe.lowpassHz / kRate);
    float y = 0.0f;
    for (float s : out) y += a * (s - y);
    for (float& s : out) s = y += a * (s - y);
  }
  Normalize(recipe, out);
  return AudioClip::FromSamples(recipe.name, 1, std::move(out));
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Synthesize(const SynthRecipe& recipe) {
  float length = 0.0f;
  for (const SynthNote& n : recipe.notes)
    length = std::max(length, std::max(n.start, 0.0f) + NoteLength(n));
  std::vector<float> out(static_cast<size_t>((length + kTail) * kRate), 0.0f);

  uint32_t seed = recipe.seed;
  for (const SynthNote& n : recipe.notes) {
    RenderNote(n, seed, out);
    seed = seed * 1664525u + 1013904223u;  // each noise note gets its own stream
  }

  if (recipe.lowpassHz > 0.0f) {
    const float a = 1.0f - std::exp(-kTwoPi * recipe.lowpassHz / kRate);
    float y = 0.0f;
    for (float& s : out) s = y += a * (s - y);
  }

  Normalize(recipe, out);

  // Guarantee silence at both ends whatever the recipe did.
  const size_t in = std::min(out.size(), static_cast<size_t>(kEdgeFadeIn * kRate));
  const size_t fade = std::min(out.size(), static_cast<size_t>(kEdgeFadeOut * kRate));
  for (size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;

  return AudioClip::FromSamples(recipe.name, 1, std::move(out));
}

}  // namespace engine
