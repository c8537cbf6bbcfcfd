/*
 * Assembles the settings popup, its leave confirmation, the gear button and the sliding switch
 * from UI factory pieces. Build makes one stretched root that carries SettingsUI and hangs two
 * popups below it, each with its own backdrop, window and animation. The toggles, popups and leave
 * button are stored in SettingsUI's fields as they are made, and the leave, close and confirmation
 * buttons call back into it through OnClick. Positions are an anchor in the parent plus an offset,
 * so the sizes and offsets below depend on each other.
 */
#include "game/scenes/SettingsPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/screens/SettingsUI.h"
#include "game/ui/PanelClips.h"
#include "game/ui/SettingToggle.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

// Shared by BuildToggle, which sizes the switch with it, and Row, which uses its width to place
// the switch at the row's right end.
constexpr glm::vec2 kTrack{170.0f, 76.0f};
// Must stay smaller than the track's height: 64 in 76 leaves a margin of 6 above and below.
constexpr float kHandle = 64.0f;
constexpr float kWindowWidth = 860.0f;

// Connects a button to an action on the settings component, which `fn` receives by reference and
// so never has to test for null.
template <class Fn>
void OnClick(engine::ui::Button* button, SettingsUI* settings, Fn fn) {
  // The listener keeps this reference and looks it up at click time; if it yields null, the click
  // does nothing.
  engine::Ref<SettingsUI> ref(settings);
  button->onClick.AddListener(
      [ref, fn] {
        if (SettingsUI* s = ref.get()) fn(*s);
      },
      settings);
}

// Dim backdrop and a rounded window, shown and hidden by its animation.
UIPanelAnimation* Popup(RectTransform* parent, const std::string& name, glm::vec2 size,
                        RectTransform*& window) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", rootRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  // The window goes back through the out parameter so that callers can fill it, while the returned
  // animation sits on the popup's root, above both the backdrop and the window.
  window = UIStyle::RoundedPanel("Window", rootRt, size).root;
  return PanelClips::AddTo(*root, name);
}

// Builds one setting line: icon, label and switch. `y` is the offset of the row's centre from the
// window's top edge, so it is negative; rows are 120 high and Build sets them 140 apart, which
// leaves gaps of 20.
SettingToggle* Row(RectTransform* window, const char* name, const char* icon, const char* label,
                   float y, engine::GameObject** rowOut = nullptr) {
  engine::GameObject* row = UIFactory::CreateUIObject(std::string(name) + "Row", window);
  RectTransform* rowRt = RectTransform::Of(*row);
  // 860 - 120 = 740 wide, which leaves 60 free on either side of the window.
  rowRt->SetSizeDelta({kWindowWidth - 120.0f, 120.0f});
  UIStyle::Place(rowRt, {0.5f, 1.0f}, {0.0f, y});
  engine::ui::Image* i =
      UIStyle::Icon(std::string(name) + "Icon", rowRt, 84.0f, icon, UIStyle::kInk);
  // In the 740 wide row the icon spans 8 to 92, the label 120 to 480 and the switch 560 to 730, so
  // a wider label soon reaches the switch.
  UIStyle::Place(i->rectTransform(), {0.0f, 0.5f}, {50.0f, 0.0f});
  engine::ui::Text* t =
      UIStyle::BoldText(std::string(name) + "Label", rowRt, {360.0f, 90.0f}, label, 60);
  UIStyle::Place(t->rectTransform(), {0.0f, 0.5f}, {300.0f, 0.0f});
  SettingToggle* toggle =
      SettingsPanelBuilder::BuildToggle(rowRt, (std::string(name) + "Toggle").c_str());
  // Half the track plus 10 puts the centre 95 left of the row's right edge, so the track ends 10
  // inside it.
  UIStyle::Place(toggle->rectTransform(), {1.0f, 0.5f}, {-kTrack.x / 2.0f - 10.0f, 0.0f});
  // Optional: a caller that needs only the toggle leaves the pointer null.
  if (rowOut) *rowOut = row;
  return toggle;
}

}  // namespace

SettingToggle* SettingsPanelBuilder::BuildToggle(RectTransform* parent, const char* name) {
  engine::ui::Image* track =
      UIFactory::CreateImage(name, parent, kTrack, "RoundedRect", UIStyle::kDisabled);
  RectTransform* trackRt = track->rectTransform();
  // The on and off looks both cover the whole track; the toggle receives the two objects
  // separately below.
  engine::ui::Image* on =
      UIFactory::CreateImage("On", trackRt, kTrack, "RoundedRect", UIStyle::kGo);
  engine::ui::Image* off =
      UIFactory::CreateImage("Off", trackRt, kTrack, "RoundedRect", UIStyle::kDisabled);
  // The looks and the handle lie over the track, so they give up raycasts and the press reaches
  // the track, which carries the SettingToggle.
  on->SetRaycastTarget(false);
  off->SetRaycastTarget(false);
  // The handle's centre travels from the track's left end to its right end.
  engine::GameObject* travel = UIFactory::CreateUIObject("Travel", trackRt);
  RectTransform* travelRt = RectTransform::Of(*travel);
  // 170 - 64 - 12 = 94 of travel. At either end the handle's centre is 47 from the middle and its
  // edge 79, which is 6 short of the track's edge at 85.
  travelRt->SetSizeDelta({kTrack.x - kHandle - 12.0f, kHandle});
  UIStyle::Place(travelRt, {0.5f, 0.5f}, {0.0f, 0.0f});
  engine::ui::Image* handle =
      UIFactory::CreateImage("Handle", travelRt, {kHandle, kHandle}, "Circle", UIStyle::kWhite);
  handle->SetRaycastTarget(false);
  RectTransform* handleRt = handle->rectTransform();
  // Both anchors sit on the travel area's left end, so the zero offset below starts the handle
  // there.
  handleRt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  handleRt->SetAnchoredPosition({0.0f, 0.0f});

  auto* toggle = track->gameObject().AddComponent<SettingToggle>();
  toggle->handleTf = handleRt;
  toggle->activeRect = &on->gameObject();
  toggle->inActiveRect = &off->gameObject();
  toggle->SetTargetGraphic(track);
  return toggle;
}

engine::ui::Button* SettingsPanelBuilder::BuildButton(RectTransform* parent, const char* name,
                                                      glm::vec2 offset) {
  engine::ui::Button* button = UIStyle::Button(name, parent, {130.0f, 130.0f}, "", UIStyle::kPill);
  // Offsets count from the top-right corner, so a negative x and y move the button into the
  // parent.
  UIStyle::Place(button->rectTransform(), {1.0f, 1.0f}, offset);
  engine::ui::Image* gear =
      UIStyle::Icon("Gear", button->rectTransform(), 90.0f, "Settings", UIStyle::kInk);
  gear->SetRaycastTarget(false);
  return button;
}

SettingsPanelBuilder::Panel SettingsPanelBuilder::Build(RectTransform* overlay) {
  Panel out;
  engine::GameObject* root = UIFactory::CreateUIObject("Settings", overlay);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  auto* settings = root->AddComponent<SettingsUI>();
  out.settings = settings;

  RectTransform* window = nullptr;
  // Popup also sets `window`, so this call has to come before anything is parented to it.
  settings->panelAnimation = Popup(rootRt, "SettingsPanel", {kWindowWidth, 1000.0f}, window);
  engine::ui::Button* title =
      UIStyle::Button("SettingsTitle", window, {560.0f, 130.0f}, "Settings", UIStyle::kPanel);
  // The title spans 35 to 165 below the window's top, clear of the first row, which begins at 200.
  UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0.0f, -100.0f});
  if (auto* label = title->GetComponentInChildren<engine::ui::Text>()) {
    label->SetColor(UIStyle::kInk);
    label->SetFontSize(84);
  }
  out.title = title;

  engine::GameObject* soundRow = nullptr;
  settings->soundToggle = Row(window, "Sound", "Sound", "Sound", -260.0f, &soundRow);
  // For sound the row object is handed over as well as its toggle; music and vibration pass on the
  // toggle alone.
  settings->soundToggleObj = soundRow;
  settings->musicToggle = Row(window, "Music", "Music", "Music", -400.0f);
  settings->vibrationToggle = Row(window, "Vibration", "Vibration", "Vibration", -540.0f);

  engine::ui::Button* leave = UIStyle::Button("SettingsLeaveButton", window, {560.0f, 120.0f},
                                              "Leave level", UIStyle::kHeart);
  // Measured from the bottom edge: this button spans 190 to 310 and the close button 40 to 160,
  // while the lowest row ends 400 above the bottom.
  UIStyle::Place(leave->rectTransform(), {0.5f, 0.0f}, {0.0f, 250.0f});
  // This button calls OnHomeButton; OnLeaveButton is reached from the confirmation's own button
  // below.
  OnClick(leave, settings, [](SettingsUI& s) { s.OnHomeButton(); });
  settings->leaveButton = &leave->gameObject();
  engine::ui::Button* close =
      UIStyle::Button("SettingsCloseButton", window, {560.0f, 120.0f}, "Close", UIStyle::kGo);
  UIStyle::Place(close->rectTransform(), {0.5f, 0.0f}, {0.0f, 100.0f});
  OnClick(close, settings, [](SettingsUI& s) { s.Close(); });

  RectTransform* confirm = nullptr;
  // A sibling of the settings popup, not a child of its window, so the two can be shown and hidden
  // independently.
  settings->leavePopUp = Popup(rootRt, "LeavePopUp", {kWindowWidth, 640.0f}, confirm);
  engine::ui::Text* question = UIStyle::BoldText("LeaveQuestion", confirm, {760.0f, 220.0f},
                                                 "Leave the level?\nYou will lose a life.", 60);
  UIStyle::Place(question->rectTransform(), {0.5f, 1.0f}, {0.0f, -170.0f});
  engine::ui::Button* yes =
      UIStyle::Button("LeaveConfirmButton", confirm, {330.0f, 120.0f}, "Leave", UIStyle::kHeart);
  // Centres at 185 either side of the middle with a width of 330 leave 40 between the two buttons
  // and 80 to each window edge.
  UIStyle::Place(yes->rectTransform(), {0.5f, 0.0f}, {-185.0f, 110.0f});
  OnClick(yes, settings, [](SettingsUI& s) { s.OnLeaveButton(); });
  engine::ui::Button* no =
      UIStyle::Button("LeaveCancelButton", confirm, {330.0f, 120.0f}, "Stay", UIStyle::kGo);
  UIStyle::Place(no->rectTransform(), {0.5f, 0.0f}, {185.0f, 110.0f});
  OnClick(no, settings, [](SettingsUI& s) { s.OnLeavePopUpClose(); });
  return out;
}

}  // namespace game
