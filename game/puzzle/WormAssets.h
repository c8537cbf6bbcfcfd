#pragma once
// The worm look and tuning data under assets/worms/ (docs/worms.md):
//   palettes.json  colour palettes by name, and named colours for forced colours
//   tuning.json    WormData tunings by name
//   skins.json     the skins in shop order: builder, palette, tunings, shape
// Each file is read with a typed loader. A bad file is logged with its name
// and what is wrong, and its part falls back to the built-in defaults (the
// same values the shipped files carry), so a level always has worms to show.
#include <filesystem>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/WormData.h"

namespace engine {
class Material;
}

namespace game {

struct WormSkinData {
  std::string name;
  // Which template builder makes the skin's worms ("classic", "striped").
  std::string builder = "classic";
  std::string palette = "candy";
  std::string tuning = "default";
  std::string misclickTuning = "misclick";
  float bodyRadius = 0.42f;
  // Head ball radius over the body radius.
  float headScale = 1.16f;
  int sides = 16;
  float glossiness = 0.55f;
  glm::vec4 eyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pupil{0.08f, 0.07f, 0.12f, 1.0f};
  // Stripes per unit of curve (striped builder).
  int stripeMultiplier = 2;
  // How much darker the stripes are (0: none, 1: black).
  float stripeShade = 0.28f;
};

class WormAssets {
 public:
  // The set in use: read on first use from <assets>/worms (the kit's assets
  // search), unless SetShared or LoadShared put one in place.
  static const WormAssets& Shared();
  static void LoadShared(const std::filesystem::path& dir);
  static void SetShared(WormAssets assets);
  // Built-in defaults only.
  static WormAssets Defaults();
  // Reads the three files of `dir`; each bad or missing file is logged and
  // replaced by its defaults.
  static WormAssets Load(const std::filesystem::path& dir);

  // The typed loaders; failures name the file and the member.
  static engine::Result<std::map<std::string, std::vector<glm::vec4>>> LoadPalettes(
      const std::filesystem::path& file, std::map<std::string, glm::vec4>* namedColors);
  static engine::Result<std::map<std::string, WormData>> LoadTunings(
      const std::filesystem::path& file);
  static engine::Result<std::vector<WormSkinData>> LoadSkins(const std::filesystem::path& file);

  std::vector<WormSkinData> skins;
  std::map<std::string, std::vector<glm::vec4>> palettes;
  std::map<std::string, glm::vec4> namedColors;
  std::map<std::string, WormData> tunings;

  // Null when there is no such skin.
  const WormSkinData* FindSkin(const std::string& name) const;
  // The default palette when the name is unknown (never empty).
  const std::vector<glm::vec4>& Palette(const std::string& name) const;
  // The default tuning when the name is unknown.
  const WormData& Tuning(const std::string& name) const;
  // A colour by name ("red") or hex ("#ff3355"); false when neither.
  bool ResolveColor(const std::string& text, glm::vec4* out) const;

  // Shared lit materials, one per palette colour (kept per palette).
  const std::vector<std::shared_ptr<engine::Material>>& PaletteMaterials(const std::string& palette,
                                                                         float glossiness) const;
  // The material forced on a worm by a level's colour name; named after it.
  std::shared_ptr<engine::Material> ForceMaterial(const std::string& colorName) const;

 private:
  mutable std::map<std::string, std::vector<std::shared_ptr<engine::Material>>> materials_;
};

}  // namespace game
