// The game's icons in the shared sprite atlas.
#include <gtest/gtest.h>

#include "engine/ui/SpriteFactory.h"
#include "game/ui/GameIcons.h"

namespace {

using engine::ui::SpriteFactory;

TEST(GameIcons, AreDrawnIntoTheSharedAtlasAntialiased) {
  game::AddGameIcons();
  game::AddGameIcons();  // again is harmless
  SpriteFactory& f = SpriteFactory::Default();
  for (const char* name : {"Coin", "Gem", "Heart"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(f.Has(name));
    const engine::Sprite& s = f.Get(name);
    EXPECT_EQ(s.texture, f.atlas());
    const engine::Image& img = f.atlas()->image;
    // The uv corner is a fraction of the atlas, so multiplying it by the atlas size gives the
    // pixel where the icon starts.
    int x0 = static_cast<int>(s.uv.x * img.width), y0 = static_cast<int>(s.uv.y * img.height);
    int solid = 0, partial = 0;
    for (int y = 0; y < static_cast<int>(s.size.y); ++y)
      for (int x = 0; x < static_cast<int>(s.size.x); ++x) {
        uint8_t a = img.Pixel(x0 + x, y0 + y)[3];
        // Each bool adds 0 or 1. An alpha of 1 to 254 is a blended edge pixel, and an icon drawn
        // with hard edges would leave partial at 0.
        solid += a == 255;
        partial += a > 0 && a < 255;
      }
    EXPECT_GT(solid, 0);
    EXPECT_GT(partial, 0);
  }
}

}  // namespace
