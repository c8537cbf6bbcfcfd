#pragma once
// An older description of skins, kept as data: a skin's name, its worm
// templates, icon and cost, and a collection of them; WormSkinPrefab sits on
// a skin model and binds its follower to a worm's curve. The shop and the
// level use the tabs instead (ShopItemData); nothing else reads these.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Spline;
}  // namespace engine

namespace game {

class Worm;

class WormSkin {
 public:
  std::string name;
  std::vector<engine::Ref<engine::GameObject>> wormTemplates;
  std::string icon;
  int costMoney = 0;

  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }
  int CostMoney() const { return costMoney; }
  const std::vector<engine::Ref<engine::GameObject>>& WormTemplates() const {
    return wormTemplates;
  }
};

class WormSkinCollection {
 public:
  std::vector<WormSkin> skins;
  const std::vector<WormSkin>& Skins() const { return skins; }
};

class WormSkinPrefab : public engine::Component {
 public:
  // The curve the model follows: the bound worm's.
  const engine::Spline* splineUser = nullptr;
  void SetWorm(Worm* worm);
  Worm* BoundWorm() const { return worm_.get(); }

 private:
  engine::Ref<Worm> worm_;
};

}  // namespace game
