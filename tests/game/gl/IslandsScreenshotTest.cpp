// The island scene drawn by the real backend: the first island grey with the next ones
// padlocked, and a completed first island whose ground, grass and props have their colour.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandRecipe.h"
#include "game/meta/islands/MetaCameraController.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/MetaUI.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using H = gametest::GameHarness;

enum class Look { Grey, Coloured, Other };

// Sorts a pixel by its channels. (120, 110, 115) spans 10 and is Grey; (90, 160, 70) has green
// more than 20 above both others and is Coloured; (200, 150, 40) is Other. Coloured therefore
// means green only, and white or black count as Grey.
Look LookOf(glm::ivec3 p) {
  const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
  if (hi - lo < 18) return Look::Grey;
  if (p.g > p.r + 20 && p.g > p.b + 20) return Look::Coloured;
  return Look::Other;
}

class IslandsScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window = gametest::SharedGameWindow(reason);
    if (!window) GTEST_SKIP() << reason;
  }
  // Runs after a skipped SetUp too; the optional is then empty and the reset does nothing.
  void TearDown() override { game_.reset(); }

  // Boots with `prefs` as the saved progress, waits for a level to be playing, then moves to the
  // island scene. What a test wants stored must be in `prefs` before this call.
  void Enter(std::map<std::string, int> prefs) {
    gametest::HarnessOptions options;
    options.levels = std::vector{H::SixFreeWorms("Level_A")};
    options.ab = {{"island_meta", "1"}};
    options.prefs = std::move(prefs);
    options.seed = 5;
    game_.emplace(std::move(options));
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    game_->Engine().GetModule<engine::RenderSystem>()->SetRenderer(&window->renderer());
    ASSERT_TRUE(game_->RunUntilPlaying());
    game::GameManager::Instance()->LoadMetaScene();
    // MetaUI may not exist in the first frames after the scene change. The null test keeps the
    // wait going until it does and has also left its Start state.
    ASSERT_TRUE(game_->RunUntil(
        [&] {
          auto* ui = engine::FindObjectOfType<game::MetaUI>();
          return ui && ui->CurrentState() != game::MetaUIState::Start;
        },
        600));
    manager = game::MetaServices::Instance()->GetService<game::MetaIslandsManager>();
    ASSERT_NE(manager, nullptr);
  }
  // Uses EXPECT because a gtest ASSERT returns without a value and so cannot stand in a function
  // that returns the image.
  engine::Image Shot(const char* name) {
    engine::Image img;
    EXPECT_TRUE(window->renderer().ReadPixels(img));
    gametest::KeepForInspection(img, std::string(name) + ".png");
    return img;
  }
  // How the ground of `island` looks at points round its middle.
  std::pair<int, int> GroundLooks(const engine::Image& img, game::MetaIsland* island) {
    engine::Camera* camera = engine::Camera::main();
    int grey = 0, coloured = 0;
    const glm::vec3 c = island->transform().position();
    // Steps through -3, -1.5, 0, 1.5 and 3 on both axes, which gives 25 points; the bound of 3.01
    // takes in the step at 3.
    for (float x = -3.0f; x <= 3.01f; x += 1.5f)
      for (float z = -3.0f; z <= 3.01f; z += 1.5f) {
        const glm::vec3 s = camera->WorldToScreenPoint(c + glm::vec3(x, 0.02f, z));
        // Drops points behind the camera or outside the picture, which At could not read. The two
        // counts can therefore add up to less than 25.
        if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x >= img.width || s.y >= img.height) continue;
        const Look l = LookOf(gametest::At(img, static_cast<int>(s.x), static_cast<int>(s.y)));
        // Each comparison adds 1 or 0. A point that looks Other, such as one covered by a prop,
        // goes into neither count.
        grey += l == Look::Grey;
        coloured += l == Look::Coloured;
      }
    return {grey, coloured};
  }

  engine::Window* window = nullptr;
  std::optional<H> game_;
  game::MetaIslandsManager* manager = nullptr;
};

TEST_F(IslandsScreenshot, TheFirstIslandIsGreyAndTheNextArePadlocked) {
  Enter({});
  game_->RunSeconds(0.5);
  engine::Image img = Shot("islands_first_grey");
  const auto [grey, coloured] = GroundLooks(img, manager->CurrentIsland());
  // At least 11 of the 25 points must be grey and at most 3 green, which leaves room for points
  // that are hidden or off the picture.
  EXPECT_GT(grey, 10) << "the first island's ground is grey";
  EXPECT_LT(coloured, 4);

  game::MetaIsland* second = manager->GetIslandAt(1);
  ASSERT_TRUE(second->IsLocked());
  auto* camera = game::MetaServices::Instance()->GetService<game::MetaCameraController>();
  camera->FocusToIsland(second, true);
  game_->RunSeconds(0.3);
  engine::Image locked = Shot("islands_second_locked");
  // Aims 0.4 above the icon's own position, after the camera has had time to move to the second
  // island.
  const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(
      second->lockIcon->transform().position() + glm::vec3(0.0f, 0.4f, 0.0f));
  const glm::ivec3 p = gametest::At(locked, static_cast<int>(s.x), static_cast<int>(s.y));
  // Gold has far more red than blue: (230, 180, 60) passes, as 230 is above 110. A pixel that
  // LookOf calls grey spans less than 18 and cannot pass.
  EXPECT_GT(p.r, p.b + 50) << "the padlock's gold shows over the island";
}

TEST_F(IslandsScreenshot, HoldingShootColoursTheGroundOutFromTheBrush) {
  Enter({});
  auto* ui = engine::FindObjectOfType<game::MetaUI>();
  // The button is pressed and not released, so the shooting goes on through the whole 2.5 s.
  ui->ShootButtonDown();
  game_->RunSeconds(2.5);
  engine::Image img = Shot("islands_first_shooting");
  const auto [grey, coloured] = GroundLooks(img, manager->CurrentIsland());
  // Only asks for some of each, since the number of points reached depends on where the worms
  // land.
  EXPECT_GT(coloured, 0) << "the first region colours where the worms land";
  EXPECT_GT(grey, 0) << "the rest is still grey";
}

TEST_F(IslandsScreenshot, ACompletedFirstIslandHasItsColourGrassAndProps) {
  // The targets are read from the recipe rather than written out here, so the test still completes
  // the island when the recipe's numbers change.
  const game::IslandChainLoad load = game::IslandRecipes::LoadDefault();
  ASSERT_TRUE(load.chain) << load.error;
  std::map<std::string, int> prefs;
  const game::IslandRecipe& first = load.chain->islands.front();
  for (const auto& t : first.targets) {
    // A region is stored under the island's name, its own name and a suffix, a paintable under its
    // name alone. Region "R" of island "I" with target 30 gives "I_R_worm_count" = 30.
    if (t.region)
      prefs[first.name + "_" + t.name() + "_worm_count"] = t.region->target;
    else
      prefs[t.name()] = t.paintable->target;
  }
  Enter(prefs);
  game_->RunSeconds(1.0);
  game::MetaIsland* island = manager->GetIslandAt(0);
  ASSERT_TRUE(island->IsCompleted());
  engine::Image img = Shot("islands_first_completed");
  const auto [grey, coloured] = GroundLooks(img, island);
  EXPECT_GT(coloured, 10) << "ground and grass are green";
  EXPECT_LT(grey, 4);
  // The tree has its leaves.
  engine::GameObject* leaves = engine::FindGameObject("Leaves");
  ASSERT_NE(leaves, nullptr);
  // Must come before the next line, because front() on an empty list is undefined.
  ASSERT_FALSE(leaves->transform().children().empty());
  EXPECT_TRUE(leaves->transform().children().front()->gameObject().activeSelf());
}

}  // namespace
