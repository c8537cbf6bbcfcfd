#pragma once
// Sprites drawn in code into one atlas at start, white on transparent so an
// Image's colour tints them, antialiased:
//   "White" (plain), "RoundedRect" (nine-slice panel and button body),
//   "Circle" and "Ring" (sliced they make pills), "Shadow" (a soft nine-slice
//   shadow for panels), and the icons "Coin", "Gem", "Heart", "Star",
//   "Lock", "Play", "Settings", "Ad", "Close", "Check", "Arrow" (pointing right).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/AtlasPacker.h"

namespace engine::ui {

class SpriteFactory {
 public:
  // The shared factory, drawn on first use.
  static SpriteFactory& Default();
  SpriteFactory();

  bool Has(const std::string& name) const;
  // An unknown name logs an error and gives the plain white sprite.
  const Sprite& Get(const std::string& name) const;
  std::vector<std::string> names() const;
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  const Sprite& white() const { return Get("White"); }
  const Sprite& roundedRect() const { return Get("RoundedRect"); }

 private:
  template <class F>
  void Draw(const std::string& name, int w, int h, float border, F&& distance);
  std::shared_ptr<Texture> atlas_;
  std::map<std::string, Sprite> sprites_;
  AtlasPacker packer_;
};

}  // namespace engine::ui
