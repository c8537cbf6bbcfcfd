#pragma once
// Makes clips from recipes, for the game's sounds that have no recording:
// "pop", "bump", "click", "coin", "win", "fail", "whoosh".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine {

class AudioClip;

class ClipSynth {
 public:
  // Mono at AudioClip::kSampleRate; starts and ends at silence, peak at most
  // kPeak. An empty recipe gives a short silent clip.
  static std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe);

  static std::optional<SynthRecipe> Recipe(std::string_view preset);
  // Null (and an error log) for an unknown preset name.
  static std::shared_ptr<AudioClip> Preset(std::string_view preset);
  static const std::vector<std::string>& PresetNames();

  static constexpr float kPeak = 0.9f;
};

}  // namespace engine
