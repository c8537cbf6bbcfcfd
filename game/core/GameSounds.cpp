/*
 * Builds seven sound recipes as plain data. Each recipe function starts a SynthRecipe, appends
 * notes made by Note, and returns it by value; GameSounds gathers them into one list. Nothing is
 * cached or shared, so every call builds the whole set again.
 */
#include "game/core/GameSounds.h"

#include <cmath>

namespace game {
namespace {

using engine::Envelope;
using engine::SynthNote;
using engine::SynthRecipe;
using engine::Waveform;

// Twelve semitones double the frequency and negative steps lower it: 523.25 Hz with 12 gives
// 1046.5 Hz, 392 Hz with -12 gives 196 Hz.
float Semitones(float hz, float semis) {
  return hz * std::exp2(semis / 12.0f);
}

// Fields without a parameter, such as the arpeggio, keep SynthNote's defaults; a caller that needs
// them sets them on the returned note. Passing the same f0 and f1 gives a note that starts and
// ends on one pitch.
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
  // Runs an octave above the sine at both ends (840 is twice 420, 1960 twice 980), quieter and
  // shorter.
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
  // The second pair starts 0.01 after the first pair's 0.07 duration and sits five semitones
  // higher. In both pairs the sine doubles the square's frequency.
  r.notes.push_back(Note(Waveform::Square, 0.08f, 0.12f, 1318.5f, 1318.5f, 0.35f, bell));
  r.notes.push_back(Note(Waveform::Sine, 0.08f, 0.12f, 2637.0f, 2637.0f, 0.1f, bell));
  return r;
}

SynthRecipe Win() {
  SynthRecipe r{"win", {}, 1.0f, 6500.0f, 53};
  const float c5 = 523.25f;
  // Semitone offsets of a rising major chord: about 523, 659, 784 and 1046.5 Hz, started at 0,
  // 0.11, 0.22 and 0.33.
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
  // Set afterwards because Note takes no arpeggio. The offsets repeat the chord's steps from a
  // base two octaves above c5, 2093 Hz, and the note starts 0.03 after the last chord note.
  sparkle.arpeggio = {0.0f, 4.0f, 7.0f, 12.0f};
  sparkle.arpeggioStep = 0.05f;
  r.notes.push_back(sparkle);
  return r;
}

SynthRecipe Fail() {
  SynthRecipe r{"fail", {}, 1.0f, 4000.0f, 67};
  const float g4 = 392.0f;
  // Falls from 392 Hz to about 329.6 and then 261.6 Hz.
  const float steps[] = {0.0f, -3.0f, -7.0f};
  for (int i = 0; i < 3; ++i) {
    const float f = Semitones(g4, steps[i]);
    const bool last = i == 2;
    // The first two notes sag by half a semitone; the last slides down three, from about 261.6 to
    // 220 Hz.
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

std::vector<SynthRecipe> GameSounds() {
  return {Pop(), Bump(), Click(), Coin(), Win(), Fail(), Whoosh()};
}

}  // namespace game
