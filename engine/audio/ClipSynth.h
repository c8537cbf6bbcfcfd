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
  // A clip of exactly `loopSeconds` meant to loop: what rings on past the end
  // is folded back over the start, and the low-pass runs round the loop, so
  // the last sample leads into the first without a step. No fades at the ends.
  static std::shared_ptr<AudioClip> SynthesizeLoop(const SynthRecipe& recipe, float loopSeconds);

  static constexpr float kPeak = 0.9f;
};

}  // namespace engine
