/*
 * Checks the league pictures at two levels. Each icon's alpha function is sampled directly,
 * without the fixture; then one avatar and one trophy widget are built on a canvas and shown with
 * each of the fixture's avatars and tiers in turn. Sprites are compared by their uv rectangle from
 * the default sprite factory.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/LeagueArt.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

namespace art = game::league_art;

glm::vec4 Rgb(const float c[3]) {
  return {c[0], c[1], c[2], 1.0f};
}

glm::vec4 UvOf(const std::string& sprite) {
  return engine::ui::SpriteFactory::Default().Get(sprite).uv;
}

// Every picture covers a good part of its square and leaves its edge clear,
// so no shape is cut off by its cell of the atlas.
TEST(LeagueArtTest, EveryPictureFitsItsSquare) {
  for (const engine::ui::DrawnIcon& icon : art::Icons()) {
    SCOPED_TRACE(icon.name);
    const float half = static_cast<float>(icon.width) / 2.0f;
    int covered = 0, cells = 0;
    float edge = 0.0f;
    // Samples sit at pixel centres: a width of 64 gives -31.5 to 31.5 both ways, 4096 in all, and
    // the edge test (beyond 30.5) takes in just the outermost ring.
    for (float y = -half + 0.5f; y < half; y += 1.0f)
      for (float x = -half + 0.5f; x < half; x += 1.0f) {
        const float a = icon.alphaAt({x, y});
        ++cells;
        if (a > 0.5f) ++covered;
        if (std::abs(x) > half - 1.5f || std::abs(y) > half - 1.5f) edge = std::max(edge, a);
      }
    // More than 1% has to be covered: of 4096 samples, at least 41.
    EXPECT_GT(covered * 100, cells) << "almost nothing drawn";
    EXPECT_LT(edge, 0.01f) << "cut at the edge";
  }
}

TEST_F(LeagueTest, AvatarsAndTrophiesShowTheirShapeInTheirTwoColours) {
  engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas("Canvas");
  auto* root = engine::ui::RectTransform::Of(*canvas);
  engine::ui::Image* avatar = art::MakeAvatar("Avatar", root, 100);
  engine::ui::Image* symbol =
      avatar->transform().Find("Symbol")->gameObject().GetComponent<engine::ui::Image>();
  // Without avatars the loop below would check nothing.
  ASSERT_FALSE(assets.profiles->avatars.empty());
  for (const game::UserAvatar& a : assets.profiles->avatars) {
    SCOPED_TRACE(a._id);
    // The same widget serves all avatars, so ShowAvatar has to replace both colours and the shape
    // left by the one before.
    art::ShowAvatar(avatar, a);
    EXPECT_EQ(avatar->color(), Rgb(a.color));
    EXPECT_EQ(symbol->color(), Rgb(a.accent));
    ASSERT_NE(symbol->sprite(), nullptr);
    EXPECT_EQ(symbol->sprite()->uv, UvOf(art::AvatarSprite(a.shape)));
  }
  engine::ui::Image* trophy = art::MakeTrophy("Trophy", root, 100);
  engine::ui::Image* emblem =
      trophy->transform().Find("Emblem")->gameObject().GetComponent<engine::ui::Image>();
  for (const game::LeagueConfig& t : assets.tiers) {
    SCOPED_TRACE(t.name);
    for (bool onMain : {false, true}) {
      // `onMain` swaps the two colours between trophy and emblem; the sprites stay the same.
      art::ShowTrophy(trophy, t, onMain);
      EXPECT_EQ(trophy->color(), Rgb(onMain ? t.secondaryColor : t.mainColor));
      EXPECT_EQ(emblem->color(), Rgb(onMain ? t.mainColor : t.secondaryColor));
      EXPECT_EQ(trophy->sprite()->uv, UvOf(art::TrophySprite(t.trophy)));
      EXPECT_EQ(emblem->sprite()->uv, UvOf(art::TrophyEmblemSprite(t.trophy)));
    }
  }
  // The sprites are distinct pictures, not one fallback.
  EXPECT_NE(UvOf(art::AvatarSprite("star")), UvOf(art::AvatarSprite("moon")));
  // If every name gave the same picture, the uv comparisons in the loops above would hold
  // regardless.
  EXPECT_NE(UvOf(art::TrophySprite("cup")), UvOf(art::TrophySprite("crown")));
}

}  // namespace
}  // namespace leaguetest
