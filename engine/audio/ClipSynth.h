#pragma once
// Makes clips from recipes, for sounds that have no recording (a game names
// its recipes in a SynthRegistry).
#include <memory>

#include "engine/audio/SynthRecipe.h"

namespace engine {

class AudioClip;

class ClipSynth {
 public:
  // Mono at AudioClip::kSampleRate; starts and ends at silence, peak at most
  // kPeak. An empty recipe gives a short silent clip.
  static std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe);

  static constexpr float kPeak = 0.9f;
};

}  // namespace engine
