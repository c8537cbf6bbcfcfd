/*
 * Keeps one recipe per name and renders it on request. Lookups scan the list in order, and Make
 * synthesises afresh on each call; ClipLibrary is what holds on to the finished clips.
 */
#include "engine/audio/SynthRegistry.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {

// Replacing in place keeps the recipe's position in Names(). Within a batch, the last of two equal
// names wins.
void SynthRegistry::Add(SynthRecipe recipe) {
  auto it = std::find_if(recipes_.begin(), recipes_.end(),
                         [&](const SynthRecipe& r) { return r.name == recipe.name; });
  if (it != recipes_.end())
    *it = std::move(recipe);
  else
    recipes_.push_back(std::move(recipe));
}

void SynthRegistry::Add(std::vector<SynthRecipe> recipes) {
  for (SynthRecipe& r : recipes) Add(std::move(r));
}

// The pointer refers into the vector, so a later Add may invalidate it or change the recipe behind
// it.
const SynthRecipe* SynthRegistry::Recipe(std::string_view name) const {
  auto it = std::find_if(recipes_.begin(), recipes_.end(),
                         [&](const SynthRecipe& r) { return r.name == name; });
  return it != recipes_.end() ? &*it : nullptr;
}

std::shared_ptr<AudioClip> SynthRegistry::Make(std::string_view name) const {
  const SynthRecipe* recipe = Recipe(name);
  if (!recipe) {
    log::Error("Audio: no synthesised sound named '{}'", name);
    return nullptr;
  }
  return ClipSynth::Synthesize(*recipe);
}

std::vector<std::string> SynthRegistry::Names() const {
  std::vector<std::string> out;
  for (const SynthRecipe& r : recipes_) out.push_back(r.name);
  return out;
}

}  // namespace engine
