#pragma once
// The kit's resources: its settings asset as a file under the assets folder,
// and its object templates (built in code), each by resource name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game::TidewellSDK {

class TwResources {
 public:
  static constexpr const char* kSocialObject = "TwSocialObject";
  static constexpr const char* kInAppReviewObject = "TwInAppReviewObject";

  // Builds a fresh instance of a template in the active scene.
  using Template = std::function<engine::GameObject*()>;

  // The game's assets folder (AssetsRoot, which these forward to): the one set
  // here, else $WORMGAME_ASSETS, else the first "assets" folder found in the
  // working directory or beside the executable (or up to three folders above it).
  static std::filesystem::path AssetsRoot();
  static void SetAssetsRoot(std::filesystem::path root);
  // "Tidewell/TidewellSettings" -> <assets>/Tidewell/TidewellSettings.json
  static std::filesystem::path PathOf(std::string_view resourcePath);

  static void Register(std::string name, Template make);
  static bool Has(std::string_view name);
  // Null, with the error logged once per name, when no such template exists.
  static engine::GameObject* Instantiate(std::string_view name);
  // Back to the kit's own templates only.
  static void ResetTemplates();
};

}  // namespace game::TidewellSDK
