#pragma once
// The player's profile: a button with the avatar and name opens a pop-up
// where the name is edited and an avatar picked from a grid ordered by the
// level that unlocks it. Choices are stored at once through PlayerData, so
// the league cards show them. Names are cleaned (CleanProfileName) before
// they are stored and always shown as plain text.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UserProfileResources;
struct UserAvatar;

class ProfileAvatarItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> avatarImg, lockOverlayImg, darkOverlayImg;
  engine::Ref<engine::ui::Text> unlockLevelText;
  engine::Ref<engine::ui::Button> avatarButton;
  engine::Ref<engine::GameObject> newIcon;
  int avatarID = 0;
  bool isSelected = false;

  int AvatarID() const { return avatarID; }
  void OnClick();
  void SetLocked(bool isLocked);
  bool IsLocked() const { return locked_; }
  void SetUnlockLevelText(int unlockLevel);
  void ShowNewIcon(bool show);
  void ToggleSelect() { isSelected = !isSelected; }

  // Raised by a click on an unlocked cell.
  engine::Event<ProfileAvatarItem*> onAvatarSelected;

 private:
  bool locked_ = false;
};

// Starts hidden; nothing shows it yet.
class AvatarUnlockPopUp : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;
  void Awake() override;
};

class PlayerProfileScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> playerProfileImage;
  engine::Ref<engine::ui::RectTransform> avatarContainer;
  engine::Ref<engine::GameObject> mainPanel;
  float mainPanelHideDuration = 0.2f;
  std::shared_ptr<const UserProfileResources> userProfileResources;
  engine::Ref<engine::ui::Image> profileButtonIcon;
  engine::Ref<engine::ui::Text> profileButtonText;
  engine::Ref<engine::ui::InputField> nameInputField;
  engine::Ref<engine::GameObject> notificationIcon;
  engine::Ref<engine::GameObject> profileButton;

  // The profile button (top left, shown on the home screen) and the pop-up,
  // over `parent`.
  static PlayerProfileScreen* Build(engine::ui::RectTransform* parent,
                                    std::shared_ptr<const UserProfileResources> avatars);

  void Start() override;
  void OnDestroy() override;

  void OnProfileButton();
  void OnCloseButton();
  void UpdatePlayerName(const std::string& newName);
  void UpdatePlayerAvatar(int avatarID);
  void OnAvatarSelected(ProfileAvatarItem* item);
  static bool IsAvatarUnlocked(const UserAvatar& avatar);
  void UpdateAvatarsLockState();
  void ShowNotificationIcon(bool show);

  bool IsMainPanelShown() const { return isMainPanelShown; }
  const std::vector<engine::Ref<ProfileAvatarItem>>& AvatarItems() const { return avatarItems; }

 private:
  void LoadAvatars();
  void ShowMainPanel();
  void HideMainPanel();
  engine::Routine HideRoutine();

  bool isMainPanelShown = false;
  std::vector<engine::Ref<ProfileAvatarItem>> avatarItems;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription stateChange_;
};

}  // namespace game
