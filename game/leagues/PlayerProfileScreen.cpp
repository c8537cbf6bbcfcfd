/*
 * Builds and runs the player's profile on the home screen: a button with avatar and name, and a
 * pop-up where both are changed. Build makes the widgets and connects their listeners; Start fills
 * the avatar grid, loads the stored profile and shows it. Edits from the name field and the grid's
 * cells go through UpdatePlayerName and UpdatePlayerAvatar, which refresh the widgets and save.
 * The flag isMainPanelShown guards opening and closing, and is cleared when the hide routine has
 * finished, not when closing begins.
 */
#include "game/leagues/PlayerProfileScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/leagues/LeagueArt.h"
#include "game/leagues/UserProfile.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

constexpr float kCell = 170.0f;
constexpr int kColumns = 4;

}  // namespace

// ---- cells ----

void ProfileAvatarItem::OnClick() {
  // SetLocked also turns the button off; this check covers a direct call as well. Listeners are
  // raised before ToggleSelect, so the screen has taken the avatar over by the time that runs.
  if (locked_) return;
  onAvatarSelected.Raise(this);
  ToggleSelect();
  engine::log::Info("Avatar clicked: {}", gameObject().name());
}

void ProfileAvatarItem::SetLocked(bool isLocked) {
  locked_ = isLocked;
  if (lockOverlayImg) lockOverlayImg->gameObject().SetActive(isLocked);
  if (darkOverlayImg) darkOverlayImg->gameObject().SetActive(isLocked);
  if (unlockLevelText) unlockLevelText->gameObject().SetActive(isLocked);
  if (avatarButton) avatarButton->SetInteractable(!isLocked);
}

void ProfileAvatarItem::SetUnlockLevelText(int unlockLevel) {
  if (unlockLevelText) unlockLevelText->SetText("Reach Level " + std::to_string(unlockLevel));
}

void ProfileAvatarItem::ShowNewIcon(bool show) {
  if (newIcon) newIcon->SetActive(show);
}

AvatarUnlockPopUp* AvatarUnlockPopUp::Build(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("AvatarUnlockPopUp", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  // Hiding switches this child off and not the root, so the component's own object stays on while
  // the pop-up is hidden.
  engine::GameObject* content = UIFactory::CreateUIObject("Content", RectTransform::Of(*root));
  UIStyle::Stretch(RectTransform::Of(*content));
  engine::ui::Image* dim =
      UIFactory::CreateImage("Dim", RectTransform::Of(*content), {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  RectTransform* w = UIStyle::RoundedPanel("Window", RectTransform::Of(*content), {800, 700}).root;
  engine::ui::Text* title = UIStyle::BoldText("Title", w, {700, 100}, "New avatar!", 64);
  UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0, -90});
  engine::ui::Button* ok =
      UIStyle::Button("AvatarUnlockOkButton", w, {400, 120}, "Nice", UIStyle::kGo);
  UIStyle::Place(ok->rectTransform(), {0.5f, 0.0f}, {0, 110});
  auto* popUp = root->AddComponent<AvatarUnlockPopUp>();
  popUp->content = content;
  // Called after content is set, since Hide does nothing while it is null.
  popUp->Hide();
  // The listener holds a Ref and tests it, so a tap after the pop-up is gone does nothing.
  engine::Ref<AvatarUnlockPopUp> ref(popUp);
  ok->onClick.AddListener(
      [ref] {
        if (auto* p = ref.get()) p->Hide();
      },
      popUp);
  return popUp;
}

void AvatarUnlockPopUp::Awake() {
  Hide();
}

bool AvatarUnlockPopUp::IsShown() const {
  return content && content->activeSelf();
}

void AvatarUnlockPopUp::Hide() {
  if (content) content->SetActive(false);
}

// ---- screen ----

PlayerProfileScreen* PlayerProfileScreen::Build(
    RectTransform* parent, std::shared_ptr<const UserProfileResources> avatars) {
  engine::GameObject* root = UIFactory::CreateUIObject("PlayerProfileScreen", parent);
  UIStyle::Stretch(RectTransform::Of(*root));
  // Stays off until the references and listeners below are set, so that the screen does not start
  // half built; the root is switched on just before the return.
  root->SetActive(false);
  auto* screen = root->AddComponent<PlayerProfileScreen>();
  screen->userProfileResources = std::move(avatars);

  // The button: avatar and name, top left under the top bar.
  engine::ui::Button* button =
      UIStyle::Button("ProfileButton", RectTransform::Of(*root), {330, 110}, "", UIStyle::kPanel);
  UIStyle::Place(button->rectTransform(), {0.0f, 1.0f}, {190.0f, -260.0f});
  screen->profileButtonIcon =
      league_art::MakeAvatar("ProfileButtonAvatar", button->rectTransform(), 86);
  screen->profileButtonIcon->rectTransform()->SetAnchoredPosition({-110, 0});
  screen->profileButtonText =
      UIStyle::BoldText("ProfileButtonName", button->rectTransform(), {220, 80}, "", 34);
  screen->profileButtonText->rectTransform()->SetAnchoredPosition({50, 0});
  // The player types this name; without rich text, tags in it show as plain characters.
  screen->profileButtonText->SetSupportRichText(false);
  engine::ui::Image* dot =
      UIStyle::Icon("ProfileNotification", button->rectTransform(), 34, "Circle", UIStyle::kHeart);
  UIStyle::Place(dot->rectTransform(), {1.0f, 1.0f}, {-10, -10});
  screen->notificationIcon = &dot->gameObject();
  screen->profileButton = &button->gameObject();

  // The pop-up.
  engine::GameObject* panel =
      UIFactory::CreateUIObject("PlayerProfilePopUp", RectTransform::Of(*root));
  UIStyle::Stretch(RectTransform::Of(*panel));
  engine::ui::Image* dim =
      UIFactory::CreateImage("Dim", RectTransform::Of(*panel), {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  RectTransform* w = UIStyle::RoundedPanel("Window", RectTransform::Of(*panel), {900, 1300}).root;
  engine::ui::Text* title = UIStyle::BoldText("Title", w, {800, 100}, "Profile", 72);
  UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0, -90});
  screen->playerProfileImage = league_art::MakeAvatar("ProfileAvatar", w, 200);
  UIStyle::Place(screen->playerProfileImage->rectTransform(), {0.5f, 1.0f}, {0, -270});
  engine::ui::Image* back =
      UIFactory::CreateImage("NameField", w, {600, 100}, "RoundedRect", UIStyle::kBackdrop);
  UIStyle::Place(back->rectTransform(), {0.5f, 1.0f}, {0, -450});
  auto* field = back->gameObject().AddComponent<engine::ui::InputField>();
  engine::ui::Text* fieldText =
      UIFactory::CreateText("Text", back->rectTransform(), {580, 100}, "", 48);
  fieldText->SetColor(UIStyle::kInk);
  fieldText->SetRaycastTarget(false);
  fieldText->SetSupportRichText(false);
  field->SetTextComponent(fieldText);
  field->SetCharacterLimit(static_cast<int>(kMaxProfileNameLength));
  screen->nameInputField = field;
  engine::GameObject* grid = UIFactory::CreateUIObject("Avatars", w);
  RectTransform* gridRt = RectTransform::Of(*grid);
  gridRt->SetSizeDelta({kCell * kColumns, 600});
  // With its pivot at the top, the grid hangs down from 540 below the window's top edge, and
  // LoadAvatars counts its rows from there.
  gridRt->SetPivot({0.5f, 1.0f});
  UIStyle::Place(gridRt, {0.5f, 1.0f}, {0, -540});
  screen->avatarContainer = gridRt;
  engine::ui::Button* close =
      UIStyle::Button("ProfileCloseButton", w, {460, 120}, "Done", UIStyle::kGo);
  UIStyle::Place(close->rectTransform(), {0.5f, 0.0f}, {0, 110});
  screen->mainPanel = panel;
  {
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    auto* player = panel->AddComponent<engine::ClipPlayer>();
    // Unscaled, so the clips keep playing when game time is slowed or stopped.
    player->SetUnscaledTime(true);
    auto* animation = panel->AddComponent<UIPanelAnimation>();
    animation->animation = player;
    animation->showClip = PanelClips::Show("PlayerProfile_popup_show");
    animation->hideClip = PanelClips::Hide("PlayerProfile_popup_hide");
    player->AddClip(animation->showClip);
    player->AddClip(animation->hideClip);
    screen->mainPanelAnimation = animation;
    // Read after both clips are set; HideRoutine waits this long before it switches the panel off.
    screen->mainPanelHideDuration = animation->HideDuration();
  }

  engine::Ref<PlayerProfileScreen> ref(screen);
  button->onClick.AddListener(
      [ref] {
        if (auto* s = ref.get()) s->OnProfileButton();
      },
      screen);
  close->onClick.AddListener(
      [ref] {
        if (auto* s = ref.get()) s->OnCloseButton();
      },
      screen);
  field->onEndEdit.AddListener(
      [ref](const std::string& text) {
        if (auto* s = ref.get()) s->UpdatePlayerName(text);
      },
      screen);

  AvatarUnlockPopUp::Build(RectTransform::Of(*root));
  root->SetActive(true);
  return screen;
}

// PlayerData must be loaded before the name and avatar are read. Sending the loaded values through
// the two update methods fills the button, the field and the images in one go, and also writes
// them back, the name in its cleaned form.
void PlayerProfileScreen::Start() {
  if (mainPanel) mainPanel->SetActive(false);
  LoadAvatars();
  UpdateAvatarsLockState();
  PlayerData::Load();
  const std::string name = PlayerData::Profile().Name();
  if (nameInputField) nameInputField->SetTextWithoutNotify(name);
  UpdatePlayerName(name);
  UpdatePlayerAvatar(PlayerData::Profile().AvatarID());
  // The button belongs to the home screen.
  stateChange_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState s) {
        ShowProfileButton();
        // Closing through OnCloseButton keeps a name that was typed but not confirmed, as a tap on
        // the close button does.
        if (s != GameState::HomeScreen && isMainPanelShown) OnCloseButton();
      },
      this);
  // The subscription reports changes, so the state already in force needs this first call.
  ShowProfileButton();
}

void PlayerProfileScreen::SetCoveredByLeagueTab(bool covered) {
  coveredByLeagueTab_ = covered;
  ShowProfileButton();
}

// Combines both conditions afresh on each call, so it does not matter whether the game state or
// the league tab changes first.
void PlayerProfileScreen::ShowProfileButton() {
  if (profileButton)
    profileButton->SetActive(GameManager::State() == GameState::HomeScreen && !coveredByLeagueTab_);
}

bool PlayerProfileScreen::IsProfileButtonShown() const {
  return profileButton && profileButton->activeSelf();
}

void PlayerProfileScreen::OnDestroy() {
  // The callbacks hold a bare this, so they must be cut before the object goes.
  stateChange_.Reset();
  subscriptions_.clear();
}

void PlayerProfileScreen::LoadAvatars() {
  if (!userProfileResources || !avatarContainer) return;
  // Pointers are sorted, so the shared avatar list keeps its own order, and the stable sort leaves
  // avatars of one level in that order. The pointers lead into userProfileResources and are not
  // kept after this call.
  std::vector<const UserAvatar*> order;
  for (const UserAvatar& a : userProfileResources->avatars) order.push_back(&a);
  std::stable_sort(order.begin(), order.end(), [](const UserAvatar* a, const UserAvatar* b) {
    return a->unlockLevel < b->unlockLevel;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    const UserAvatar& a = *order[i];
    engine::ui::Button* b = UIStyle::Button(fmt::format("Avatar_{}", a._id), avatarContainer.get(),
                                            {kCell - 14, kCell - 14}, "", UIStyle::kPanel);
    RectTransform* rt = b->rectTransform();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Centres the four columns at -255, -85, 85 and 255. For i = 5, column 1 and row 1 give x = (1
    // - 1.5) * 170 = -85 and y = -170 * 1.5 = -255, the middle of the second row.
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCell;
    rt->SetAnchoredPosition({x, -kCell * (static_cast<float>(i / kColumns) + 0.5f)});
    auto* cell = b->gameObject().AddComponent<ProfileAvatarItem>();
    cell->avatarButton = b;
    cell->avatarID = a.id;
    cell->avatarImg = league_art::MakeAvatar("Avatar", rt, kCell * 0.7f);
    league_art::ShowAvatar(cell->avatarImg.get(), a);
    cell->darkOverlayImg = UIStyle::Icon("Dark", rt, kCell * 0.7f, "Circle", {0, 0, 0, 0.55f});
    cell->lockOverlayImg = UIStyle::Icon("Lock", rt, kCell * 0.3f, "Lock", UIStyle::kWhite);
    cell->unlockLevelText =
        UIStyle::BoldText("UnlockLevel", rt, {kCell - 14, 40}, "", 17, UIStyle::kWhite);
    cell->unlockLevelText->rectTransform()->SetAnchoredPosition({0, -kCell * 0.35f});
    cell->SetUnlockLevelText(a.unlockLevel);
    cell->SetLocked(!IsAvatarUnlocked(a));
    engine::ui::Image* fresh = UIStyle::Icon("New", rt, 30, "Circle", UIStyle::kHeart);
    UIStyle::Place(fresh->rectTransform(), {1.0f, 1.0f}, {-12, -12});
    cell->newIcon = &fresh->gameObject();
    cell->ShowNewIcon(false);
    engine::Ref<ProfileAvatarItem> cref(cell);
    b->onClick.AddListener(
        [cref] {
          if (auto* c = cref.get()) c->OnClick();
        },
        cell);
    subscriptions_.push_back(cell->onAvatarSelected.Subscribe(
        [this](ProfileAvatarItem* item) { OnAvatarSelected(item); }, this));
    avatarItems.emplace_back(cell);
  }
  ShowNotificationIcon(false);
}

// Reaching the level is enough: an avatar with unlockLevel 5 is locked at level 4 and open at 5.
bool PlayerProfileScreen::IsAvatarUnlocked(const UserAvatar& avatar) {
  return GameManager::PlayerLevel() >= avatar.unlockLevel;
}

// The cells keep the lock state they were last given, so ShowMainPanel calls this before each
// opening to catch up with the player's level. GetAvatar is not asked while the avatar list is
// empty.
void PlayerProfileScreen::UpdateAvatarsLockState() {
  if (!userProfileResources || userProfileResources->avatars.empty()) return;
  for (auto& item : avatarItems)
    if (item) item->SetLocked(!IsAvatarUnlocked(userProfileResources->GetAvatar(item->AvatarID())));
}

void PlayerProfileScreen::ShowNotificationIcon(bool show) {
  if (notificationIcon) notificationIcon->SetActive(show);
}

// Serves Start, the field's end of edit and HideMainPanel. The text is cleaned first, so button,
// field and profile are given the same string. The field is rewritten without notification, so its
// listener does not lead back here. Each call saves, even when the name is unchanged.
void PlayerProfileScreen::UpdatePlayerName(const std::string& newName) {
  const std::string name = CleanProfileName(newName);
  if (profileButtonText) profileButtonText->SetText(name);
  if (nameInputField && nameInputField->text() != name) nameInputField->SetTextWithoutNotify(name);
  PlayerData::Profile().SetName(name);
  PlayerData::SaveProfile();
}

// The id is stored and saved even when there are no avatars to draw.
void PlayerProfileScreen::UpdatePlayerAvatar(int avatarID) {
  if (userProfileResources && !userProfileResources->avatars.empty()) {
    const UserAvatar& a = userProfileResources->GetAvatar(avatarID);
    league_art::ShowAvatar(playerProfileImage.get(), a);
    league_art::ShowAvatar(profileButtonIcon.get(), a);
  }
  PlayerData::Profile().SetAvatarID(avatarID);
  PlayerData::SaveProfile();
}

void PlayerProfileScreen::OnAvatarSelected(ProfileAvatarItem* item) {
  if (item) UpdatePlayerAvatar(item->AvatarID());
}

void PlayerProfileScreen::OnProfileButton() {
  // The flag stays true until HideRoutine ends, so a tap while the hide clip plays does not reopen
  // the panel.
  if (!isMainPanelShown) ShowMainPanel();
}

void PlayerProfileScreen::OnCloseButton() {
  if (!isMainPanelShown) return;
  HideMainPanel();
  for (auto& item : avatarItems)
    if (item) item->ShowNewIcon(false);
  ShowNotificationIcon(false);
}

void PlayerProfileScreen::ShowMainPanel() {
  engine::log::Info("Playing show animation");
  UpdateAvatarsLockState();
  // The panel goes on before Show, because the animation and its clip player sit on the panel
  // itself.
  if (mainPanel) mainPanel->SetActive(true);
  if (mainPanelAnimation) mainPanelAnimation->Show();
  isMainPanelShown = true;
}

// An edit already handled by the field's listener leaves field and profile equal, so the
// comparison below avoids a second save. The panel stays on after this returns, until HideRoutine
// has waited for the clip.
void PlayerProfileScreen::HideMainPanel() {
  engine::log::Info("Playing hide animation");
  // A name typed and not yet confirmed counts.
  if (nameInputField && nameInputField->text() != PlayerData::Profile().Name())
    UpdatePlayerName(nameInputField->text());
  if (mainPanelAnimation) mainPanelAnimation->Hide();
  // Started on the screen and not on the panel, so switching the panel off does not touch the
  // object that runs the routine.
  StartRoutine(HideRoutine());
}

engine::Routine PlayerProfileScreen::HideRoutine() {
  co_await engine::Seconds{mainPanelHideDuration};
  if (mainPanel) mainPanel->SetActive(false);
  isMainPanelShown = false;
}

}  // namespace game
