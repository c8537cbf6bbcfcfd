#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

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

void RenderNote(const SynthNote& n, uint32_t seed, std::vector<float>& out) {
  const float length = NoteLength(n);
  const size_t first = static_cast<size_t>(std::max(n.start, 0.0f) * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  const float f0 = std::max(n.freqStart, 1.0f);
  const float f1 = std::max(n.freqEnd, 1.0f);
  Noise noise{seed ? seed : 1u};
  float phase = 0.0f;
  float low = 0.0f, band = 0.0f;  // state-variable filter for noise
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float freq = f0 * std::pow(f1 / f0, t / length);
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
    out[first + i] += v * n.volume * EnvelopeLevel(n.envelope, n.duration, t);
  }
}

float Semitones(float hz, float semis) {
  return hz * std::exp2(semis / 12.0f);
}

SynthNote Note(Waveform w, float start, float duration, float f0, float f1, float volume,
               Envelope env) {
  SynthNote n;
  n.wave = w;
  n.start = start;
  n.duration = duration;
  n.freqStart = f0;
  n.freqEnd = f1;
  n.volume = volume;
  n.envelope = env;
  return n;
}

SynthRecipe Pop() {
  SynthRecipe r{"pop", {}, 1.0f, 6000.0f, 11};
  r.notes.push_back(
      Note(Waveform::Sine, 0.0f, 0.05f, 420.0f, 980.0f, 0.8f, {0.004f, 0.04f, 0.3f, 0.06f}));
  r.notes.push_back(
      Note(Waveform::Triangle, 0.0f, 0.03f, 840.0f, 1960.0f, 0.15f, {0.004f, 0.02f, 0.2f, 0.04f}));
  return r;
}

SynthRecipe Bump() {
  SynthRecipe r{"bump", {}, 1.0f, 2500.0f, 23};
  r.notes.push_back(
      Note(Waveform::Sine, 0.0f, 0.06f, 150.0f, 55.0f, 0.9f, {0.005f, 0.05f, 0.4f, 0.1f}));
  r.notes.push_back(
      Note(Waveform::Noise, 0.0f, 0.02f, 500.0f, 200.0f, 0.25f, {0.003f, 0.015f, 0.2f, 0.04f}));
  return r;
}

SynthRecipe Click() {
  SynthRecipe r{"click", {}, 1.0f, 7000.0f, 31};
  r.notes.push_back(Note(Waveform::Triangle, 0.0f, 0.012f, 1700.0f, 1200.0f, 0.55f,
                         {0.003f, 0.008f, 0.3f, 0.025f}));
  return r;
}

SynthRecipe Coin() {
  SynthRecipe r{"coin", {}, 1.0f, 7000.0f, 41};
  const Envelope bell{0.004f, 0.06f, 0.5f, 0.25f};
  r.notes.push_back(Note(Waveform::Square, 0.0f, 0.07f, 987.77f, 987.77f, 0.35f, bell));
  r.notes.push_back(Note(Waveform::Sine, 0.0f, 0.07f, 1975.5f, 1975.5f, 0.1f, bell));
  r.notes.push_back(Note(Waveform::Square, 0.08f, 0.12f, 1318.5f, 1318.5f, 0.35f, bell));
  r.notes.push_back(Note(Waveform::Sine, 0.08f, 0.12f, 2637.0f, 2637.0f, 0.1f, bell));
  return r;
}

SynthRecipe Win() {
  SynthRecipe r{"win", {}, 1.0f, 6500.0f, 53};
  const float c5 = 523.25f;
  const float steps[] = {0.0f, 4.0f, 7.0f, 12.0f};
  for (int i = 0; i < 4; ++i) {
    const float f = Semitones(c5, steps[i]);
    const bool last = i == 3;
    const Envelope env{0.006f, 0.08f, last ? 0.6f : 0.45f, last ? 0.45f : 0.15f};
    const float at = 0.11f * i;
    r.notes.push_back(Note(Waveform::Triangle, at, last ? 0.3f : 0.1f, f, f, 0.45f, env));
    r.notes.push_back(Note(Waveform::Square, at, last ? 0.3f : 0.1f, f * 2, f * 2, 0.12f, env));
  }
  // A soft sparkle over the last note.
  SynthNote sparkle = Note(Waveform::Sine, 0.36f, 0.25f, Semitones(c5, 24.0f), Semitones(c5, 24.0f),
                           0.12f, {0.01f, 0.05f, 0.5f, 0.3f});
  sparkle.arpeggio = {0.0f, 4.0f, 7.0f, 12.0f};
  sparkle.arpeggioStep = 0.05f;
  r.notes.push_back(sparkle);
  return r;
}

SynthRecipe Fail() {
  SynthRecipe r{"fail", {}, 1.0f, 4000.0f, 67};
  const float g4 = 392.0f;
  const float steps[] = {0.0f, -3.0f, -7.0f};
  for (int i = 0; i < 3; ++i) {
    const float f = Semitones(g4, steps[i]);
    const bool last = i == 2;
    const float end = last ? Semitones(f, -3.0f) : Semitones(f, -0.5f);
    r.notes.push_back(Note(Waveform::Triangle, 0.16f * i, last ? 0.3f : 0.12f, f, end, 0.5f,
                           {0.008f, 0.06f, 0.6f, last ? 0.3f : 0.08f}));
  }
  return r;
}

SynthRecipe Whoosh() {
  SynthRecipe r{"whoosh", {}, 1.0f, 5000.0f, 79};
  r.notes.push_back(
      Note(Waveform::Noise, 0.0f, 0.22f, 350.0f, 2600.0f, 1.2f, {0.12f, 0.08f, 0.7f, 0.18f}));
  return r;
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

  float peak = 0.0f;
  for (float& s : out) {
    s *= recipe.gain;
    peak = std::max(peak, std::abs(s));
  }
  if (peak > kPeak)
    for (float& s : out) s *= kPeak / peak;

  // Guarantee silence at both ends whatever the recipe did.
  const size_t in = std::min(out.size(), static_cast<size_t>(kEdgeFadeIn * kRate));
  const size_t fade = std::min(out.size(), static_cast<size_t>(kEdgeFadeOut * kRate));
  for (size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;

  return AudioClip::FromSamples(recipe.name, 1, std::move(out));
}

std::optional<SynthRecipe> ClipSynth::Recipe(std::string_view preset) {
  if (preset == "pop") return Pop();
  if (preset == "bump") return Bump();
  if (preset == "click") return Click();
  if (preset == "coin") return Coin();
  if (preset == "win") return Win();
  if (preset == "fail") return Fail();
  if (preset == "whoosh") return Whoosh();
  return std::nullopt;
}

std::shared_ptr<AudioClip> ClipSynth::Preset(std::string_view preset) {
  auto recipe = Recipe(preset);
  if (!recipe) {
    log::Error("Audio: no synthesised sound named '{}'", preset);
    return nullptr;
  }
  return Synthesize(*recipe);
}

const std::vector<std::string>& ClipSynth::PresetNames() {
  static const std::vector<std::string> names{"pop", "bump", "click", "coin",
                                              "win", "fail", "whoosh"};
  return names;
}

}  // namespace engine
