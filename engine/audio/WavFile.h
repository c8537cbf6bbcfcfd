#pragma once
// Reads RIFF/WAVE files: PCM 8/16/24-bit or 32-bit float, mono or stereo, any
// rate (resampled to the mixer's). Headless, so tests and tools need no device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;

struct ClipLoadResult {
  std::shared_ptr<AudioClip> clip;  // null on failure
  std::string error;                // names the file and what is wrong
  explicit operator bool() const { return clip != nullptr; }
};

class WavFile {
 public:
  // Logs an error naming the file when it cannot be used. The clip is named
  // after the file's stem.
  static ClipLoadResult Load(const std::filesystem::path& path);
  // Decodes bytes already in memory; `source` names them in errors.
  static ClipLoadResult Parse(std::span<const uint8_t> bytes, const std::string& name,
                              const std::string& source);
};

}  // namespace engine
