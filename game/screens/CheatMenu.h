#pragma once
// The hidden developer menu: five taps on the settings panel's title, each
// within 3 s of the one before, open it. It sets the coin balance and the
// player level, stores a skin index, switches the worms' outline, restarts
// the level and clears every saved value. CheatSettings is a second, simpler
// panel (level, zoom sensitivity, worm head).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
namespace ui {
class Dropdown;
class InputField;
class ScrollRect;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class CheatMenuItem : public engine::Component {
 public:
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnSave() {}
};

class CheatMenu : public engine::Component {
 public:
  // Read by the level in the editor; always off in this build.
  static bool IsManualLevelStateSave() { return false; }

  int consecutiveClickCount = 5;
  float resetDelay = 3.0f;
  engine::Ref<engine::GameObject> mainView;
  engine::Ref<engine::ui::ScrollRect> scrollRect;

  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Toggle(bool isOn);
  void OnToggleButton();
  void OnHideButton() { Toggle(false); }
  void OnSaveButton();
  void OnRestartButton();
  void OnResetButton();

  bool IsOpen() const;
  int ClickCount() const { return clickCount_; }

  // A whole number of 1 or more (a level); anything else is refused.
  static std::optional<int> ParseLevel(std::string_view text);
  // A whole number (a balance); anything else is refused.
  static std::optional<int> ParseInt(std::string_view text);

 private:
  void CollectItems();
  int clickCount_ = 0;
  float timer_ = 0.0f;
  std::vector<engine::Ref<CheatMenuItem>> items_;
};

class CheatMenuCoin : public CheatMenuItem {
 public:
  engine::Ref<engine::ui::InputField> coinInput;
  void OnShow() override;
  void OnSave() override;
  void OnCloned(const engine::CloneMap& map) override;
};

class CheatMenuLevel : public CheatMenuItem {
 public:
  engine::Ref<engine::ui::InputField> inputField;
  void OnShow() override;
  void OnSave() override;
  void OnCloned(const engine::CloneMap& map) override;
};

class CheatMenuSkin : public CheatMenuItem {
 public:
  static constexpr std::string_view SKIN_KEY = "snake_skin_idx_";
  engine::Ref<engine::ui::Dropdown> dropdown;
  void OnSave() override;
  void OnCloned(const engine::CloneMap& map) override;
};

class CheatMenuWormOutlineToggle : public engine::Component {
 public:
  static constexpr std::string_view KEY_OUTLINE_ENABLED = "worm_outline";
  static constexpr std::string_view OUTLINE_PROP = "_Outline";
  static constexpr float OUTLINE_WIDTH = 2.0f;

  engine::Ref<engine::ui::Toggle> toggle;
  // The worms' materials; with none listed, the current level's worms'.
  std::vector<std::shared_ptr<engine::Material>> materials;

  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;
  void OnToggleValueChanged(bool isOn);
  void UpdateMaterials(bool isOutlineOn);

 private:
  bool listening_ = false;
};

class CheatSettings : public engine::Component {
 public:
  engine::Ref<engine::GameObject> view;
  engine::Ref<engine::ui::InputField> levelInput;
  engine::Ref<engine::ui::InputField> zoomSenseInput;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
  void OnEndEditZoomSense(const std::string& input);
  void OnEndEditLevelInput(const std::string& input);
  void Toggle(bool show);
  void ToggleWormHead(bool isOn);
};

// Sets the player level and the level to load next from it.
void CheatSetPlayerLevel(int level);

}  // namespace game
