#pragma once
// Sprites drawn in code into one atlas at start, white on transparent so an
// Image's colour tints them, antialiased:
//   "White" (plain), "RoundedRect" (nine-slice panel and button body),
//   "Circle" and "Ring" (sliced they make pills), "Shadow" (a soft nine-slice
//   shadow for panels), the icons a game hands in (DrawnIcon), and the
//   engine's own icons "Star", "Lock", "Play", "Settings", "Ad", "Close",
//   "Check", "Arrow" (pointing right).
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/AtlasPacker.h"

namespace engine::ui {

// An icon drawn by its coverage (0 to 1) at each pixel's centre, given in
// pixels from the icon's centre, y up.
struct DrawnIcon {
  std::string name;
  std::function<float(glm::vec2)> alphaAt;
  int width = 128;
  int height = 128;
  float border = 0.0f;  // nine-slice border, pixels
};

class SpriteFactory {
 public:
  // The shared factory, drawn on first use.
  static SpriteFactory& Default();
  // Icons for the shared factory. Given before its first use they are drawn
  // with it, in the order given, so their places in the atlas do not depend on
  // what draws first; given later, they are drawn at once into the space left.
  // A name the shared factory already has is left as it is.
  static void AddDefaultIcons(std::vector<DrawnIcon> icons);

  // `icons` are drawn after the panel shapes, before the engine's own icons.
  explicit SpriteFactory(std::vector<DrawnIcon> icons = {});

  // Draws one more icon into the atlas; false (and the atlas unchanged) when
  // the name is taken or the atlas is full.
  bool Add(const DrawnIcon& icon);

  bool Has(const std::string& name) const;
  // An unknown name logs an error and gives the plain white sprite.
  const Sprite& Get(const std::string& name) const;
  std::vector<std::string> names() const;
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  const Sprite& white() const { return Get("White"); }
  const Sprite& roundedRect() const { return Get("RoundedRect"); }

 private:
  template <class F>
  bool Draw(const std::string& name, int w, int h, float border, F&& distance);
  std::shared_ptr<Texture> atlas_;
  std::map<std::string, Sprite> sprites_;
  AtlasPacker packer_;
};

}  // namespace engine::ui
