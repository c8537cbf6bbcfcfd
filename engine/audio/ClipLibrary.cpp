/*
 * Resolves a sound name to a shared clip: Get answers from its cache and otherwise runs Load,
 * which tries the recording on disk before the synthesised registry.
 */
#include "engine/audio/ClipLibrary.h"

#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRegistry.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

ClipLibrary::ClipLibrary(std::filesystem::path directory, const SynthRegistry* synthesised)
    : directory_(std::move(directory)), synthesised_(synthesised) {}

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  auto clip = Load(name);
  // A failed lookup is not remembered, so the same name is tried again on the next call and can
  // succeed once its recipe has been added.
  if (clip) clips_.emplace(name, clip);
  return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::Load(const std::string& name) const {
  if (!directory_.empty()) {
    const auto path = directory_ / (name + ".wav");
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing, which leads
    // on to the synthesised sound.
    if (std::filesystem::is_regular_file(path, ec)) {
      if (auto loaded = WavFile::Load(path)) return loaded.clip;
      if (synthesised_ && synthesised_->Recipe(name))
        log::Warn("Audio: using the synthesised '{}' in place of '{}'", name, path.string());
    }
  }
  if (!synthesised_) {
    log::Error("Audio: no synthesised sound named '{}'", name);
    return nullptr;
  }
  return synthesised_->Make(name);
}

}  // namespace engine
