#pragma once
// A recipe for a short synthesised sound: a few notes, each an oscillator with
// a pitch slide (or arpeggio) shaped by an envelope. Same recipe, same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform : uint8_t { Sine, Triangle, Square, Noise };

// Times in seconds; levels 0..1.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
};

struct SynthNote {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;     // offset into the clip
  float duration = 0.1f;  // attack, decay and sustain; the release follows
  // Pitch glides exponentially from start to end. For noise this is the
  // centre of the band the noise is filtered to.
  float freqStart = 440.0f;
  float freqEnd = 440.0f;
  float volume = 0.5f;
  Envelope envelope;
  // Semitone offsets stepped through every `arpeggioStep` seconds (chip-tune
  // style, one envelope); empty for none.
  std::vector<float> arpeggio;
  float arpeggioStep = 0.05f;
};

struct SynthRecipe {
  std::string name;
  std::vector<SynthNote> notes;
  float gain = 1.0f;
  // One-pole low-pass over the whole sound to take the edge off; 0 = off.
  float lowpassHz = 0.0f;
  uint32_t seed = 1;  // noise
};

}  // namespace engine
