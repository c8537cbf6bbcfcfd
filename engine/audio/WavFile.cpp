/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip of float samples. Load reads the whole
 * file into memory and hands it to Parse, which walks the chunks, checks the format, converts the
 * samples and passes them on to AudioClip::FromSamples. A failure at any step comes back as a
 * result with a null clip and a message. Only Load logs that message, so direct callers of Parse
 * must look at the result themselves.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Puts the low byte first whatever the host's byte order, and needs no alignment: bytes 44 AC
// (hex) give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

ClipLoadResult Fail(const std::string& source, const std::string& what) {
  return {nullptr, "cannot load WAV '" + source + "': " + what};
}

// The caller must already have limited bits to 8, 16, 24 or 32, because the default branch reads
// anything else as a float. 8-bit samples are unsigned around 128, so 0 gives -1.0 and 192 gives
// 0.5.
float DecodeSample(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      // Extends the 24-bit sign: 0xFFFFFF becomes -1, and 0x800000 becomes -8388608, which scales
      // to -1.0.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      float v;
      // Copied rather than cast, since p may not be aligned for a float.
      std::memcpy(&v, p, sizeof v);
      return v;
    }
  }
}

}  // namespace

ClipLoadResult WavFile::Load(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::ifstream in(path, std::ios::binary);
  ClipLoadResult result;
  if (!in) {
    result = Fail(source, "the file cannot be opened");
  } else {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    result = in.bad() ? Fail(source, "read error") : Parse(bytes, path.stem().string(), source);
  }
  if (!result) log::Error("Audio: {}", result.error);
  return result;
}

ClipLoadResult WavFile::Parse(std::span<const uint8_t> bytes, const std::string& name,
                              const std::string& source) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(source, "not a RIFF/WAVE file");

  Format fmt;
  bool haveFormat = false;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = U32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(source, "the fmt chunk is truncated");
      const uint8_t* f = bytes.data() + body;
      fmt.tag = U16(f);
      fmt.channels = U16(f + 2);
      // A rate too large for int turns negative here and is then refused by the range check below.
      fmt.rate = static_cast<int>(U32(f + 4));
      fmt.bits = U16(f + 14);
      if (fmt.tag == kFormatExtensible) {
        if (size < 26) return Fail(source, "the extensible fmt chunk is truncated");
        fmt.tag = U16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streaming writers leave the size unset; take what the file holds.
      const bool unsized = size == 0 || size == 0xFFFFFFFFu;
      if (!unsized && size > available)
        return Fail(source, "the data chunk is truncated (" + std::to_string(size) +
                                " bytes declared, " + std::to_string(available) + " present)");
      data = bytes.subspan(body, unsized ? available : size);
      haveData = true;
      // Nothing after the data chunk is read, so the fmt chunk has to come before it.
      break;
    }
    // A chunk running past the end leaves nowhere to go on from; the checks below then report
    // which chunk was not found.
    if (size > available) break;
    // The size excludes the 8-byte header and the padding: a 5-byte body moves pos on by 8 + 5 + 1
    // = 14.
    pos = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Fail(source, "no fmt chunk");
  if (!haveData) return Fail(source, "no data chunk");
  if (fmt.channels != 1 && fmt.channels != 2)
    return Fail(source, std::to_string(fmt.channels) + " channels (only mono or stereo)");
  if (fmt.rate < 4000 || fmt.rate > 384000)
    return Fail(source, "unusable sample rate " + std::to_string(fmt.rate));
  const bool pcm = fmt.tag == kFormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24);
  const bool flt = fmt.tag == kFormatFloat && fmt.bits == 32;
  if (!pcm && !flt)
    return Fail(source, "unsupported sample format (tag " + std::to_string(fmt.tag) + ", " +
                            std::to_string(fmt.bits) + "-bit)");

  const size_t frameBytes = static_cast<size_t>(fmt.bits / 8) * fmt.channels;
  // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo hold 2 frames.
  const size_t frames = data.size() / frameBytes;
  if (frames == 0) return Fail(source, "no samples");
  std::vector<float> samples(frames * fmt.channels);
  const size_t step = fmt.bits / 8;
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(&data[i * step], fmt);

  auto clip = AudioClip::FromSamples(name, fmt.channels, std::move(samples), fmt.rate);
  if (!clip) return Fail(source, "the samples could not be converted");
  return {std::move(clip), {}};
}

}  // namespace engine
