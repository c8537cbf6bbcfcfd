#pragma once
// Sound recipes written as JSON, so a sound can be tuned without a rebuild.
//
// A one-shot sound (ReadSynthRecipe):
//   {"name": "coin", "gain": 1, "lowpassHz": 7000, "seed": 41,
//    "notes": [{"wave": "square", "start": 0, "duration": 0.07,
//               "freqStart": 987.8, "freqEnd": 987.8, "volume": 0.35,
//               "envelope": {"attack": 0.004, "decay": 0.06, "sustain": 0.5, "release": 0.25},
//               "arpeggio": [0, 4, 7], "arpeggioStep": 0.05}]}
// A tune (ReadMusicRecipe): bars of notes at a tempo, rendered as one loop.
//   {"name": "tune", "tempo": 96, "beatsPerBar": 4, "gain": 0.8, "lowpassHz": 5000,
//    "voices": {"lead": {"wave": "triangle", "volume": 0.3, "envelope": {...}}},
//    "bars": [[{"voice": "lead", "beat": 0, "beats": 1, "note": "C5"}, ...], ...]}
// Every field but "name", "notes" and "bars" may be left out. A missing file,
// a wrong type or an unknown key fails with the file and the field named.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipe.h"
#include "engine/storage/Result.h"

namespace engine {

struct MusicNote {
  float beat = 0.0f;   // from the start of its bar
  float beats = 1.0f;  // held for; the release rings on past it
  float freq = 440.0f;
  Waveform wave = Waveform::Triangle;
  float volume = 0.3f;
  Envelope envelope;
};

struct MusicRecipe {
  std::string name;
  float tempo = 100.0f;  // beats per minute
  int beatsPerBar = 4;
  std::vector<std::vector<MusicNote>> bars;
  float gain = 1.0f;
  float lowpassHz = 0.0f;

  float SecondsPerBeat() const { return 60.0f / tempo; }
  // Every bar, start to end: the length of the loop.
  float LoopLength() const {
    return static_cast<float>(bars.size()) * beatsPerBar * SecondsPerBeat();
  }
  // The notes placed in time; a release that runs past the end wraps round
  // to the start when rendered as a loop.
  SynthRecipe ToSynthRecipe() const;
};

// "A4" is 440 Hz; "C5", "F#4", "Bb3". Fails on anything else.
Result<float> NoteFrequency(const std::string& note);

Result<SynthRecipe> ReadSynthRecipe(const std::filesystem::path& file);
Result<MusicRecipe> ReadMusicRecipe(const std::filesystem::path& file);

}  // namespace engine
