#pragma once
// A menu of our other games: the settings asset lists them (the running
// game's own entry is skipped), each with an icon, a title and an optional
// tag, followed by a coming-soon entry; a download opens the game's store
// page. Opening the menu and each download are reported as design events.
//
// A settings asset with an unknown key, a missing field or a title holding
// ':' (it would break the download event's id) is refused at load with the
// file and the field named; the menu then lists only the coming-soon entry.
#include <filesystem>
#include <functional>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/Result.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

enum class CrossPromoGameTag : int { None = 0, Puzzle = 1, Arcade = 2 };

struct CrossPromoGame {
  std::string title;
  std::string androidBundleID;
  std::string iosAppID;
  std::string icon;  // the sprite's name
  CrossPromoGameTag tag = CrossPromoGameTag::None;

  const std::string& Icon() const { return icon; }
  const std::string& Title() const { return title; }
  const std::string& BundleID() const { return androidBundleID; }
  CrossPromoGameTag Tag() const { return tag; }

  // The store's page of the game, with our referrer (the running product's
  // name without blanks).
  std::string GetAndroidURL() const;
  std::string GetIOSURL() const;
  // Log "Invalid Android Bundle ID: <id>" / "Invalid iOS App ID: <id>" when false.
  bool IsValidAndroidURL() const;
  bool IsValidIOSURL() const;
  void CheckURLs() const;
};

struct CrossPromoMenuSettings {
  static constexpr const char* kFileName = "CrossPromoMenuSettings.json";
  static constexpr const char* kOpenEvent = "zevavuvi:open";
  static constexpr const char* kGetEventPrefix = "zevavuvi:get";

  std::vector<CrossPromoGame> games;
  std::vector<std::function<void()>> OnOpenButton;

  void InvokeOpenButtonClick();
  const std::vector<CrossPromoGame>& GetGames() const { return games; }

  // The asset, or the reason (file and field) it was refused.
  static engine::Result<CrossPromoMenuSettings> Load(const std::filesystem::path& file);
  // The run's settings: loaded from the assets' settings folder on first use;
  // refused, they hold no games.
  static CrossPromoMenuSettings& Shared();
};

class CrossPromoItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Button> downloadButton;
  engine::Ref<engine::ui::Image> tagImg;
  engine::Ref<engine::ui::Text> tagText;
  glm::vec4 tagColorA{0.33f, 0.78f, 1.0f, 1.0f};
  glm::vec4 tagColorB{1.0f, 0.55f, 0.20f, 1.0f};
  std::optional<CrossPromoGame> gameData;

  void Awake() override;
  void LoadGame(const CrossPromoGame& game);
  void OnDownloadButton();
};

class CrossPromoMenu : public engine::Component {
 public:
  // Must outlive the menu, which registers with it (unset: the run's Shared()).
  CrossPromoMenuSettings* settings = nullptr;
  // Makes one entry under the container (the entry template).
  std::function<CrossPromoItem*(engine::Transform& container)> menuItemPf;
  engine::Ref<engine::GameObject> menuItemContainer;
  engine::Ref<engine::GameObject> menuObj;
  engine::Ref<engine::GameObject> comingSoonObj;

  void Start() override;
  void OnDestroy() override;
  void OpenMenu();
  void CloseMenu();
  const std::vector<engine::Ref<CrossPromoItem>>& Items() const { return items_; }

 private:
  std::vector<engine::Ref<CrossPromoItem>> items_;
  size_t openIndex_ = static_cast<size_t>(-1);
};

class CrossPromoOpenMenuButton : public engine::Component {
 public:
  CrossPromoMenuSettings* settings = nullptr;
  void OnOpenMenuButton();
};

}  // namespace game
