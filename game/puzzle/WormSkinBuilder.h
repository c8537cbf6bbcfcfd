#pragma once
// Builds the worm templates of a skin in code. Each builder makes the object
// tree a Worm needs: the worm with its tuning, its collider object on layer 6,
// and a skin container with the body tube, the head ball with two eyes, and
// the look parts (clipper, positioner, material setters, eye animator).
// Templates are kept under an inactive parent and copied with Instantiate.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WormAssets;
struct WormSkinData;

class WormSkinBuilder {
 public:
  using Builder = std::function<std::vector<engine::GameObject*>(
      const WormSkinData& skin, const WormAssets& assets, engine::Transform* parent)>;

  // The skin's templates (at least one). An unknown builder name is logged and
  // built with "classic".
  static std::vector<engine::GameObject*> Build(const WormSkinData& skin, const WormAssets& assets,
                                                engine::Transform* parent);

  // A smooth tube in one palette colour per worm.
  static std::vector<engine::GameObject*> BuildClassic(const WormSkinData& skin,
                                                       const WormAssets& assets,
                                                       engine::Transform* parent);
  // The classic worm with darker bands along its body.
  static std::vector<engine::GameObject*> BuildStriped(const WormSkinData& skin,
                                                       const WormAssets& assets,
                                                       engine::Transform* parent);

  // The classic worm with big eyes and rosy cheeks on its everyday head.
  static std::vector<engine::GameObject*> BuildCute(const WormSkinData& skin,
                                                    const WormAssets& assets,
                                                    engine::Transform* parent);

  static const std::map<std::string, Builder>& Builders();
};

}  // namespace game
