#pragma once
// Sounds by name: "<directory>/<name>.wav" when that file exists, otherwise
// the synthesised sound of that name in the registry given. Clips are loaded
// once.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AudioClip;
class SynthRegistry;

class ClipLibrary {
 public:
  // `synthesised` (may be null: recordings only) must outlive the library.
  explicit ClipLibrary(std::filesystem::path directory = {},
                       const SynthRegistry* synthesised = nullptr);

  // A damaged recording is logged and replaced by the synthesised sound; null
  // only when there is neither.
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::shared_ptr<const AudioClip> Load(const std::string& name) const;

  std::filesystem::path directory_;
  const SynthRegistry* synthesised_ = nullptr;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
