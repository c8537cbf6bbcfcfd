/*
 * Turns JSON recipes into the structures the synthesiser renders, checking types, ranges and key
 * names on the way. Both public readers run their whole body inside Guarded, so the helpers below
 * report bad input by throwing from any depth and the caller still receives a failed Result.
 * Optional fields fall back to a default passed in by the caller, which is how a tune's voices
 * supply the settings its notes leave out. A tune is read into bars and beats first; ToSynthRecipe
 * later places those notes in seconds.
 */
#include "engine/audio/RecipeFile.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/storage/JsonReader.h"

namespace engine {
namespace {

// A missing key returns `def` without a range check, so a caller may pass a default outside [min,
// max] to detect absence. A key that is present must hold a number in the range, both ends
// included.
float Number(const JsonReader& reader, const nlohmann::json& object, std::string_view key,
             float def, float min, float max) {
  auto it = object.find(std::string(key));
  if (it == object.end()) return def;
  if (!it->is_number())
    reader.Fail(key,
                std::string("expected a number, found ") + std::string(JsonReader::KindOf(*it)));
  const double v = it->get<double>();
  // NaN compares false with both limits, so finiteness has to be tested separately.
  if (!std::isfinite(v) || v < min || v > max)
    reader.Fail(key,
                "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<float>(v);
}

// The match is exact and case-sensitive. Control never passes the final Fail, which is why no
// return follows it.
Waveform Wave(const JsonReader& reader, const nlohmann::json& object, Waveform def) {
  if (!reader.Has("wave")) return def;
  const std::string name = reader.String("wave");
  static constexpr std::array<std::pair<std::string_view, Waveform>, 4> kWaves{
      {{"sine", Waveform::Sine},
       {"triangle", Waveform::Triangle},
       {"square", Waveform::Square},
       {"noise", Waveform::Noise}}};
  (void)object;
  for (const auto& [n, w] : kWaves)
    if (n == name) return w;
  reader.Fail("wave", "expected sine, triangle, square or noise, found \"" + name + "\"");
}

// Defaults apply field by field: with a `def` release of 0.1, an object holding only "attack":
// 0.02 changes the attack and keeps that release. The nested reader carries the parent's field
// name, so an error points at the full path.
Envelope ReadEnvelope(const JsonReader& parent, std::string_view key, Envelope def) {
  if (!parent.Has(key)) return def;
  const nlohmann::json& object = parent.Object(key);
  JsonReader r(parent.file(), object, parent.FieldName(key), parent.policy());
  r.CheckKeys({"attack", "decay", "sustain", "release"});
  Envelope e;
  e.attack = Number(r, object, "attack", def.attack, 0.0f, 10.0f);
  e.decay = Number(r, object, "decay", def.decay, 0.0f, 10.0f);
  e.sustain = Number(r, object, "sustain", def.sustain, 0.0f, 1.0f);
  e.release = Number(r, object, "release", def.release, 0.0f, 10.0f);
  return e;
}

SynthNote ReadNote(const JsonReader& r, const nlohmann::json& object) {
  r.CheckKeys({"wave", "start", "duration", "freqStart", "freqEnd", "volume", "envelope",
               "arpeggio", "arpeggioStep"});
  SynthNote n;
  n.wave = Wave(r, object, n.wave);
  n.start = Number(r, object, "start", 0.0f, 0.0f, 600.0f);
  n.duration = Number(r, object, "duration", n.duration, 0.0f, 60.0f);
  n.freqStart = Number(r, object, "freqStart", n.freqStart, 1.0f, 20000.0f);
  // The default is the freqStart just read, so it must be read first: a note giving only
  // "freqStart": 880 stays at 880 instead of gliding to the struct's 440.
  n.freqEnd = Number(r, object, "freqEnd", n.freqStart, 1.0f, 20000.0f);
  n.volume = Number(r, object, "volume", n.volume, 0.0f, 4.0f);
  n.envelope = ReadEnvelope(r, "envelope", n.envelope);
  if (r.Has("arpeggio")) {
    const nlohmann::json& steps = r.Array("arpeggio");
    for (size_t i = 0; i < steps.size(); ++i) {
      if (!steps[i].is_number())
        r.Fail("arpeggio", "entry " + std::to_string(i) + " is not a number");
      // Offsets in semitones, which may be negative or fractional; an empty array leaves the note
      // without an arpeggio.
      n.arpeggio.push_back(steps[i].get<float>());
    }
  }
  // The lower limit equals the smallest step RenderNote uses, so the value read here is the one
  // heard.
  n.arpeggioStep = Number(r, object, "arpeggioStep", n.arpeggioStep, 0.001f, 10.0f);
  return n;
}

// Runs `read` and turns an exception into a failure of the same Result type. A JsonError's text is
// passed on as it stands, while other exceptions get the file name put in front.
template <class Fn>
auto Guarded(const std::filesystem::path& file, Fn read) -> decltype(read()) {
  using R = decltype(read());
  try {
    return read();
  } catch (const JsonError& e) {
    return R::Failure(e.what());
  } catch (const std::exception& e) {
    return R::Failure(file.string() + ": " + e.what());
  }
}

}  // namespace

Result<float> NoteFrequency(const std::string& note) {
  // Offsets from the A of the same octave. Octaves start at C, so C to G lie below that A and only
  // B lies above it.
  static const std::map<char, int> kSteps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                          {'G', -2}, {'A', 0},  {'B', 2}};
  if (note.size() < 2 || !kSteps.contains(note[0]))
    return Result<float>::Failure("\"" + note + "\" is not a note (like C5, F#4 or Bb3)");
  int semis = kSteps.at(note[0]);
  size_t i = 1;
  if (note[i] == '#')
    ++semis, ++i;
  else if (note[i] == 'b')
    --semis, ++i;
  // Exactly one octave digit must remain. The length test comes first, so "C#", which has no
  // digit, is rejected before note[i] is examined.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
    return Result<float>::Failure("\"" + note + "\" is not a note (like C5, F#4 or Bb3)");
  semis += (note[i] - '4') * 12;
  return Result<float>::Success(440.0f * std::exp2(static_cast<float>(semis) / 12.0f));
}

// Start and end pitch are set equal, so tune notes never glide, and the seed and arpeggio keep
// their SynthNote and SynthRecipe defaults.
SynthRecipe MusicRecipe::ToSynthRecipe() const {
  SynthRecipe r;
  r.name = name;
  r.gain = gain;
  r.lowpassHz = lowpassHz;
  const float beat = SecondsPerBeat();
  for (size_t bar = 0; bar < bars.size(); ++bar)
    for (const MusicNote& m : bars[bar]) {
      SynthNote n;
      n.wave = m.wave;
      // Bars are counted from zero. At tempo 120 a beat lasts 0.5 s, so beat 1 of bars[2] in 4/4
      // starts at (2 * 4 + 1) * 0.5 = 4.5 s.
      n.start = (static_cast<float>(bar) * beatsPerBar + m.beat) * beat;
      n.duration = m.beats * beat;
      n.freqStart = n.freqEnd = m.freq;
      n.volume = m.volume;
      n.envelope = m.envelope;
      r.notes.push_back(n);
    }
  return r;
}

Result<SynthRecipe> ReadSynthRecipe(const std::filesystem::path& file) {
  return Guarded(file, [&] {
    const nlohmann::json root = JsonReader::ParseFile(file);
    if (!root.is_object()) JsonReader::FailFile(file, "expected an object");
    JsonReader r(file, root);
    r.CheckKeys({"name", "gain", "lowpassHz", "seed", "notes"});
    SynthRecipe recipe;
    recipe.name = r.String("name");
    recipe.gain = Number(r, root, "gain", 1.0f, 0.0f, 8.0f);
    recipe.lowpassHz = Number(r, root, "lowpassHz", 0.0f, 0.0f, 20000.0f);
    recipe.seed = static_cast<uint32_t>(Number(r, root, "seed", 1.0f, 0.0f, 4294967295.0f));
    const nlohmann::json& notes = r.Array("notes");
    // Synthesize would accept an empty recipe and return a short silent clip, so a file without
    // notes is refused here.
    if (notes.empty()) r.Fail("notes", "no notes");
    for (size_t i = 0; i < notes.size(); ++i) {
      // The index goes into the reader's name, so an error inside a note says which one it was.
      const std::string where = r.FieldName("notes") + "[" + std::to_string(i) + "]";
      if (!notes[i].is_object()) JsonReader(file, root).Fail("notes", where + " is not an object");
      recipe.notes.push_back(ReadNote(JsonReader(file, notes[i], where), notes[i]));
    }
    return Result<SynthRecipe>::Success(std::move(recipe));
  });
}

Result<MusicRecipe> ReadMusicRecipe(const std::filesystem::path& file) {
  return Guarded(file, [&] {
    const nlohmann::json root = JsonReader::ParseFile(file);
    if (!root.is_object()) JsonReader::FailFile(file, "expected an object");
    JsonReader r(file, root);
    r.CheckKeys({"name", "tempo", "beatsPerBar", "gain", "lowpassHz", "voices", "bars"});
    MusicRecipe music;
    music.name = r.String("name");
    music.tempo = Number(r, root, "tempo", music.tempo, 20.0f, 400.0f);
    // Read before the bars because it limits each note's "beat". The cast drops a fraction: 3.5
    // becomes 3.
    music.beatsPerBar = static_cast<int>(Number(r, root, "beatsPerBar", 4.0f, 1.0f, 32.0f));
    music.gain = Number(r, root, "gain", 1.0f, 0.0f, 8.0f);
    music.lowpassHz = Number(r, root, "lowpassHz", 0.0f, 0.0f, 20000.0f);

    // A voice is a note's defaults: its wave, volume and envelope.
    std::map<std::string, MusicNote, std::less<>> voices;
    if (r.Has("voices")) {
      const nlohmann::json& list = r.Object("voices");
      for (const auto& [name, v] : list.items()) {
        const std::string where = r.FieldName("voices") + "/" + name;
        if (!v.is_object()) JsonReader(file, root).Fail("voices", where + " is not an object");
        JsonReader vr(file, v, where);
        vr.CheckKeys({"wave", "volume", "envelope"});
        MusicNote d;
        d.wave = Wave(vr, v, d.wave);
        d.volume = Number(vr, v, "volume", d.volume, 0.0f, 4.0f);
        d.envelope = ReadEnvelope(vr, "envelope", d.envelope);
        voices[name] = d;
      }
    }

    const nlohmann::json& bars = r.Array("bars");
    if (bars.empty()) r.Fail("bars", "no bars");
    for (size_t b = 0; b < bars.size(); ++b) {
      const std::string barWhere = r.FieldName("bars") + "[" + std::to_string(b) + "]";
      if (!bars[b].is_array()) JsonReader(file, root).Fail("bars", barWhere + " is not an array");
      // An empty bar is still added, so it counts towards LoopLength and plays as a bar of rest.
      // The reference stays valid because music.bars does not grow again until the next pass.
      std::vector<MusicNote>& bar = music.bars.emplace_back();
      for (size_t i = 0; i < bars[b].size(); ++i) {
        const nlohmann::json& n = bars[b][i];
        const std::string where = barWhere + "[" + std::to_string(i) + "]";
        if (!n.is_object()) JsonReader(file, root).Fail("bars", where + " is not an object");
        JsonReader nr(file, n, where);
        nr.CheckKeys({"voice", "beat", "beats", "note", "freq", "wave", "volume", "envelope"});
        MusicNote note;
        if (nr.Has("voice")) {
          const std::string voice = nr.String("voice");
          auto it = voices.find(voice);
          if (it == voices.end()) nr.Fail("voice", "no voice named \"" + voice + "\"");
          // Copies the whole voice over the note, so this must come before the fields below, which
          // use the copied values as their defaults.
          note = it->second;
        }
        // The upper limit is included: beat 4 of a four-beat bar falls on the first beat of the
        // next.
        note.beat = Number(nr, n, "beat", 0.0f, 0.0f, static_cast<float>(music.beatsPerBar));
        note.beats = Number(nr, n, "beats", 1.0f, 0.01f, 64.0f);
        // "note" takes precedence: when both are present, "freq" is not read.
        if (nr.Has("note")) {
          Result<float> f = NoteFrequency(nr.String("note"));
          if (!f) nr.Fail("note", f.error);
          note.freq = f.value;
        } else {
          // -1 lies outside the accepted range, so a negative result can only mean that "freq" was
          // absent.
          note.freq = Number(nr, n, "freq", -1.0f, 1.0f, 20000.0f);
          if (note.freq < 0.0f) nr.Fail("note", "missing (or give \"freq\" in Hz)");
        }
        note.wave = Wave(nr, n, note.wave);
        note.volume = Number(nr, n, "volume", note.volume, 0.0f, 4.0f);
        note.envelope = ReadEnvelope(nr, "envelope", note.envelope);
        bar.push_back(note);
      }
    }
    return Result<MusicRecipe>::Success(std::move(music));
  });
}

}  // namespace engine
