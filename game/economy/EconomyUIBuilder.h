#pragma once
// Builds the economy's objects and widgets for the scene builders: the
// wallets and lives, the top bar of the play screen (lives, coins, gems)
// and the buy-a-life pop-up.
namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class CoinManager;
class CoinText;
class GemManager;
class GemText;
class LivesManager;
class LivesUI;
class RefillLives;

class EconomyUIBuilder {
 public:
  struct Managers {
    CoinManager* coins = nullptr;
    GemManager* gems = nullptr;
    LivesManager* lives = nullptr;
  };
  // One object per manager under `parent` (roots of the scene being built when null).
  static Managers BuildManagers(engine::Transform* parent = nullptr);

  struct TopBar {
    engine::ui::RectTransform* root = nullptr;
    LivesUI* lives = nullptr;
    CoinText* coins = nullptr;
    GemText* gems = nullptr;
    // Where flying coins and gems land.
    engine::ui::RectTransform* coinIcon = nullptr;
    engine::ui::RectTransform* gemIcon = nullptr;
    engine::ui::RectTransform* heartIcon = nullptr;
  };
  // Three rounded pills along the top of `parent`: the lives (count on the
  // heart, time to the next life), the coins and the gems.
  static TopBar BuildTopBar(engine::ui::RectTransform* parent);

  // Stretched over `parent`, hidden until RefillLives::Show.
  static RefillLives* BuildRefillLivesPopUp(engine::ui::RectTransform* parent);
};

}  // namespace game
