/*
 * Builds WAV files byte by byte in a temporary directory and loads them through WavFile and
 * ClipLibrary. MakeWav turns a WavLayout into bytes, and a test alters the fields it cares about,
 * so that good and broken files come from the same writer. Loading is checked for sample values,
 * resampling and errors that name the file. The last test covers the order in which the library
 * looks: a readable recording first, then a synthesised recipe, then null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthRegistry.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Low byte first, as WAV requires, whatever the byte order of the host: 0x1234 is written as 34
// 12.
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// The defaults describe valid mono 16-bit PCM apart from having no samples. Samples are written as
// 16 bits whatever "bits" says, so changing that field alters only the header.
struct WavLayout {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  std::vector<int16_t> samples;
  // Wider than the 32-bit field it fills, so -1 can mean "use the real size" without taking away a
  // valid value.
  int64_t declaredData = -1;  // overrides the data chunk's size
};

std::string MakeWav(const WavLayout& w) {
  std::string fmt, data, out;
  Put16(fmt, w.format);
  Put16(fmt, w.channels);
  Put32(fmt, w.rate);
  // Bytes per second: 44100 * 1 * 16 / 8 = 88200 with the defaults. The next field is the bytes in
  // one frame, here 2.
  Put32(fmt, w.rate * w.channels * w.bits / 8);
  Put16(fmt, static_cast<uint16_t>(w.channels * w.bits / 8));
  Put16(fmt, w.bits);
  for (int16_t s : w.samples) Put16(data, static_cast<uint16_t>(s));
  out = "RIFF";
  // The size counts what follows it: 4 for WAVE, 8 for the empty LIST chunk, and an 8-byte header
  // plus contents for both fmt and data. With 12 bytes of samples that is 4 + 8 + 24 + 20 = 56.
  Put32(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + 8 + data.size()));
  out += "WAVE";
  out += "LIST";  // a chunk a reader must skip
  Put32(out, 0);
  out += "fmt ";
  Put32(out, static_cast<uint32_t>(fmt.size()));
  out += fmt;
  out += "data";
  // Only the data chunk's own size is overridden; the RIFF size above still matches the bytes
  // written.
  Put32(out, w.declaredData >= 0 ? static_cast<uint32_t>(w.declaredData)
                                 : static_cast<uint32_t>(data.size()));
  out += data;
  return out;
}

class WavFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
};

TEST_F(WavFileTest, ReadsStereo16BitPcm) {
  WavLayout w;
  w.channels = 2;
  // Three interleaved left and right pairs. Samples are divided by 32768, so 16384 becomes 0.5 and
  // -32768 exactly -1, while 32767 falls just short of 1 and needs a tolerance.
  w.samples = {0, 0, 16384, -16384, 32767, -32768};
  testsupport::WriteFile(dir / "boing.wav", MakeWav(w));
  auto result = WavFile::Load(dir / "boing.wav");
  ASSERT_TRUE(result) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.name(), "boing");
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_EQ(clip.frames(), 3);
  EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(clip.Sample(1, 1), -0.5f);
  EXPECT_NEAR(clip.Sample(2, 0), 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(clip.Sample(2, 1), -1.0f);
}

TEST_F(WavFileTest, OtherRatesAreResampled) {
  WavLayout w;
  w.rate = 22050;
  // Doubling the rate turns 2205 frames into 4410 and keeps the length at 0.1 s. Output sample 1
  // falls between the source values 0 and 8192 / 32768 = 0.25.
  for (int i = 0; i < 2205; ++i) w.samples.push_back(static_cast<int16_t>(i % 2 ? 8192 : 0));
  testsupport::WriteFile(dir / "slow.wav", MakeWav(w));
  auto result = WavFile::Load(dir / "slow.wav");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->frames(), 4410);
  EXPECT_NEAR(result.clip->length(), 0.1f, 1e-4);
  EXPECT_NEAR(result.clip->Sample(1, 0), 0.125f, 1e-4);  // halfway between 0 and 0.25
}

struct BadWav {
  const char* what;
  // A std::string rather than a C string, because the bytes contain zeros.
  std::string bytes;
  const char* expected;
};

std::vector<BadWav> BadWavs() {
  WavLayout three;
  three.channels = 3;
  three.samples = {1, 2, 3};
  WavLayout twelve;
  twelve.bits = 12;
  twelve.samples = {1};
  WavLayout compressed;
  compressed.format = 2;
  compressed.samples = {1};
  WavLayout slowRate;
  slowRate.rate = 0;
  slowRate.samples = {1};
  WavLayout truncated;
  truncated.samples = {1, 2, 3};
  truncated.declaredData = 1000;
  WavLayout empty;
  std::string noData = MakeWav(empty);
  // Without samples the file ends in the 8-byte header of the data chunk, so cutting 8 bytes
  // removes that chunk entirely.
  noData.resize(noData.size() - 8);
  // The "no fmt" entry passes its length of 12 explicitly; otherwise the string would end at the
  // first zero byte, after five characters.
  return {
      {"empty file", "", "not a RIFF/WAVE file"},
      {"text", "hello, this is not a sound file", "not a RIFF/WAVE file"},
      {"no fmt", std::string("RIFF\4\0\0\0WAVE", 12), "no fmt chunk"},
      {"no data", noData, "no data chunk"},
      {"three channels", MakeWav(three), "3 channels"},
      {"12-bit", MakeWav(twelve), "12-bit"},
      {"compressed", MakeWav(compressed), "unsupported sample format"},
      {"rate 0", MakeWav(slowRate), "sample rate 0"},
      {"truncated", MakeWav(truncated), "truncated"},
      {"no samples", MakeWav(empty), "no samples"},
  };
}

TEST_F(WavFileTest, BadFilesAreNamedAndExplained) {
  for (const BadWav& bad : BadWavs()) {
    const auto path = dir / "broken.wav";
    testsupport::WriteFile(path, bad.bytes);
    // Created anew for each file. They share one path, so an error logged for an earlier file
    // would otherwise satisfy the check for a later one.
    LogCapture logs;
    auto result = WavFile::Load(path);
    EXPECT_FALSE(result) << bad.what;
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(bad.expected), std::string::npos) << result.error;
    EXPECT_TRUE(logs.Contains(path.string(), LogLevel::Error)) << bad.what;
  }
  auto missing = WavFile::Load(dir / "nowhere.wav");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("nowhere.wav"), std::string::npos);
}

TEST_F(WavFileTest, LibraryPrefersRecordingsAndFallsBackToSynthesis) {
  WavLayout w;
  // 441 frames are a hundredth of a second, a tenth of what the recipes below produce, so the
  // frame count tells which of the two was returned.
  w.samples = std::vector<int16_t>(441, 1000);
  testsupport::WriteFile(dir / "pop.wav", MakeWav(w));
  testsupport::WriteFile(dir / "tone.wav", "garbage");
  SynthRegistry synthesised;
  for (const char* name : {"pop", "tone", "hiss"}) {
    SynthRecipe r;
    r.name = name;
    r.notes = {SynthNote{}};  // a tenth of a second
    synthesised.Add(r);
  }
  // The library is given a pointer to the registry, which is declared first and so outlives it.
  ClipLibrary library(dir.path(), &synthesised);
  LogCapture logs;

  auto pop = library.Get("pop");
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->frames(), 441);       // the recording
  // Compares pointers, not contents: the second call must return the same clip object.
  EXPECT_EQ(library.Get("pop"), pop);  // loaded once

  auto tone = library.Get("tone");  // damaged: logged, synthesised instead
  ASSERT_TRUE(tone);
  EXPECT_GT(tone->frames(), 441);
  EXPECT_TRUE(logs.Contains((dir / "tone.wav").string(), LogLevel::Error));

  EXPECT_TRUE(library.Get("hiss"));  // no file at all
  // With neither a file nor a recipe the result is null and an error is logged.
  EXPECT_EQ(library.Get("kazoo"), nullptr);
  EXPECT_TRUE(logs.Contains("kazoo", LogLevel::Error));
}

}  // namespace
