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

class UIPanelAnimation;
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

// The pop-up for newly unlocked avatars: made with its window, hidden when
// made and kept hidden through the game's states; nothing shows it yet.
class AvatarUnlockPopUp : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;

  // The window (a title and a "Nice" button that closes it) over `parent`.
  static AvatarUnlockPopUp* Build(engine::ui::RectTransform* parent);

  void Awake() override;
  void Hide();
  bool IsShown() const;
};

class PlayerProfileScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> playerProfileImage;
  engine::Ref<engine::ui::RectTransform> avatarContainer;
  engine::Ref<engine::GameObject> mainPanel;
  // On the pop-up: the clips "PlayerProfile_popup_show" and "PlayerProfile_popup_hide".
  engine::Ref<UIPanelAnimation> mainPanelAnimation;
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
  // The open league tab covers the home view, the profile button with it.
  void SetCoveredByLeagueTab(bool covered);
  bool IsProfileButtonShown() const;

  bool IsMainPanelShown() const { return isMainPanelShown; }
  const std::vector<engine::Ref<ProfileAvatarItem>>& AvatarItems() const { return avatarItems; }

 private:
  void LoadAvatars();
  void ShowMainPanel();
  void HideMainPanel();
  engine::Routine HideRoutine();

  void ShowProfileButton();

  bool isMainPanelShown = false;
  bool coveredByLeagueTab_ = false;
  std::vector<engine::Ref<ProfileAvatarItem>> avatarItems;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription stateChange_;
};

}  // namespace game
