#pragma once
// The game's sounds by name: "<directory>/<name>.wav" when that file exists,
// otherwise the synthesised sound of that name. Clips are loaded once.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AudioClip;

class ClipLibrary {
 public:
  explicit ClipLibrary(std::filesystem::path directory = {});

  // A damaged recording is logged and replaced by the synthesised sound; null
  // only when there is neither.
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::shared_ptr<const AudioClip> Load(const std::string& name) const;

  std::filesystem::path directory_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
