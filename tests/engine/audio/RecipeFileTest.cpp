// Sound recipes read from JSON, and a tune rendered as one clip that loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/RecipeFile.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

const std::filesystem::path kAudio =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "assets" / "audio";

// The largest step from one sample to the next inside the clip.
float LargestStep(const std::vector<float>& s) {
  float m = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

TEST(RecipeFile, NotesNameTheirPitch) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4").value, 440.0f);
  EXPECT_NEAR(NoteFrequency("C5").value, 523.25f, 0.01f);
  EXPECT_NEAR(NoteFrequency("F#4").value, 369.99f, 0.01f);
  EXPECT_NEAR(NoteFrequency("Bb3").value, 233.08f, 0.01f);
  for (const char* bad : {"H4", "C", "C#", "C10", ""}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(RecipeFile, TheShippedTuneLoopsWithoutASeam) {
  Result<MusicRecipe> tune = ReadMusicRecipe(kAudio / "tune.json");
  ASSERT_TRUE(tune) << tune.error;
  EXPECT_NEAR(tune.value.LoopLength(), 30.0f, 2.0f);
  auto clip = ClipSynth::SynthesizeLoop(tune.value.ToSynthRecipe(), tune.value.LoopLength());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), static_cast<int>(tune.value.LoopLength() * AudioClip::kSampleRate));
  const std::vector<float>& s = clip->samples();
  // Notes ring on over the end, so the loop's start is not silence; the step
  // from its last sample back to its first is no larger than any step inside.
  EXPECT_GT(std::abs(s.front()), 1e-4f) << "the release of the last bar wraps round";
  EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s));
  EXPECT_LT(std::abs(s.front() - s.back()), 0.05f);

  // Rendered plainly, the same tune ends on silence a tail after the loop:
  // played as a loop, that would be a gap and a jump.
  auto plain = ClipSynth::Synthesize(tune.value.ToSynthRecipe());
  EXPECT_GT(plain->frames(), clip->frames());
}

TEST(RecipeFile, EveryShippedSoundReads) {
  for (const char* name : {"release", "bump", "level_completed", "mission_complete",
                           "powerup_button", "complete_button", "coin"}) {
    Result<SynthRecipe> r = ReadSynthRecipe(kAudio / (std::string(name) + ".json"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.value.name, name);
    auto clip = ClipSynth::Synthesize(r.value);
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_LT(clip->length(), 1.5f) << name;
  }
}

struct BadRecipe {
  const char* name;
  const char* text;
  const char* field;  // named in the error
};

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, AreRefusedNamingTheFileAndTheField) {
  testsupport::TempDir dir;
  const std::filesystem::path file = dir / "sound.json";
  testsupport::WriteFile(file, GetParam().text);
  const bool music = std::string(GetParam().text).find("bars") != std::string::npos;
  const std::string error = music ? ReadMusicRecipe(file).error : ReadSynthRecipe(file).error;
  ASSERT_FALSE(error.empty());
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadRecipes,
    ::testing::Values(
        BadRecipe{"NotJson", "{\"name\": ", "sound.json"},
        BadRecipe{"NoNotes", R"({"name": "a"})", "notes"},
        BadRecipe{"UnknownWave", R"({"name": "a", "notes": [{"wave": "saw"}]})", "notes[0]/wave"},
        BadRecipe{"VolumeAText", R"({"name": "a", "notes": [{"volume": "loud"}]})", "volume"},
        BadRecipe{"SustainAboveOne", R"({"name": "a", "notes": [{"envelope": {"sustain": 2}}]})",
                  "sustain"},
        BadRecipe{"UnknownKey", R"({"name": "a", "notes": [{"pitch": 3}]})", "pitch"},
        BadRecipe{"BadNote", R"({"name": "t", "bars": [[{"note": "H4"}]]})", "bars[0][0]/note"},
        BadRecipe{"UnknownVoice", R"({"name": "t", "bars": [[{"voice": "x", "note": "C4"}]]})",
                  "voice"},
        BadRecipe{"NoBars", R"({"name": "t", "bars": []})", "bars"}),
    [](const ::testing::TestParamInfo<BadRecipe>& p) { return p.param.name; });

TEST(RecipeFile, AMissingFileIsNamed) {
  Result<SynthRecipe> r = ReadSynthRecipe("/nonexistent/sound.json");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("/nonexistent/sound.json"), std::string::npos) << r.error;
}

}  // namespace
