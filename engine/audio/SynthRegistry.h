#pragma once
// Sounds made from recipes, by name: a game adds its recipes at start and
// gets them by name where it has no recording (see ClipLibrary).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine {

class AudioClip;

class SynthRegistry {
 public:
  // Replaces a recipe of the same name.
  void Add(SynthRecipe recipe);
  void Add(std::vector<SynthRecipe> recipes);

  // Null for a name not added.
  const SynthRecipe* Recipe(std::string_view name) const;
  // The named sound, synthesised at each call; null (and an error log) for a
  // name not added.
  std::shared_ptr<AudioClip> Make(std::string_view name) const;
  // In the order they were first added.
  std::vector<std::string> Names() const;

 private:
  std::vector<SynthRecipe> recipes_;
};

}  // namespace engine
