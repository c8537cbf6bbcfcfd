/*
 * Assembles the cheat window under the overlay as a tree of UI objects and wires its controls to a
 * CheatMenu component. Build works from the outside in: root and menu first, then the view with
 * its dimmed backdrop and window, the scrolling list of rows, and the buttons along the bottom.
 * The helpers make a row, then put an input field or a tick box at its right end, and small cheat
 * components keep pointers to those controls. Clicks go to CheatMenu handlers through a checked
 * reference. Positions are fixed numbers, so rows, list height and buttons have to be changed
 * together.
 */
#include "game/scenes/CheatMenuBuilder.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/LeagueCheats.h"
#include "game/puzzle/WormAssets.h"
#include "game/screens/CheatMenu.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

// Shared by the input fields, the skin drop-down and its options. In a 760-wide row, a 360 control
// at the right and a 360 label at the left leave 40 between them.
constexpr glm::vec2 kField{360.0f, 90.0f};

engine::ui::InputField* Field(RectTransform* row, const char* name,
                              engine::ui::InputField::ContentType type) {
  engine::ui::Image* back =
      UIFactory::CreateImage(name, row, kField, "RoundedRect", UIStyle::kWhite);
  UIStyle::Place(back->rectTransform(), {1.0f, 0.5f}, {-kField.x / 2.0f, 0.0f});
  auto* field = back->gameObject().AddComponent<engine::ui::InputField>();
  engine::ui::Text* text = UIFactory::CreateText("Text", back->rectTransform(), kField, "", 48);
  text->SetColor(UIStyle::kInk);
  // Keeps the text from taking the pointer, so a tap lands on the background image, whose object
  // carries the InputField.
  text->SetRaycastTarget(false);
  field->SetTextComponent(text);
  field->SetContentType(type);
  // Nine digits give at most 999999999, which still fits a 32-bit signed integer.
  field->SetCharacterLimit(9);
  return field;
}

// y is measured from the top of the list, so rows further down take more negative values. The
// label also names the object: "Coins" gives "CoinsRow".
RectTransform* Row(RectTransform* list, const char* label, float y) {
  engine::GameObject* row = UIFactory::CreateUIObject(std::string(label) + "Row", list);
  RectTransform* rt = RectTransform::Of(*row);
  rt->SetSizeDelta({760.0f, 110.0f});
  UIStyle::Place(rt, {0.5f, 1.0f}, {0.0f, y});
  engine::ui::Text* t = UIStyle::BoldText("Label", rt, {360.0f, 90.0f}, label, 48);
  UIStyle::Place(t->rectTransform(), {0.0f, 0.5f}, {180.0f, 0.0f});
  return rt;
}

engine::ui::Toggle* ToggleBox(RectTransform* row, const char* name) {
  engine::ui::Image* box =
      UIFactory::CreateImage(name, row, {90.0f, 90.0f}, "RoundedRect", UIStyle::kWhite);
  // The offset runs to the middle of the 90-wide box, so 60 - 45 leaves a margin of 15 at the
  // row's right end.
  UIStyle::Place(box->rectTransform(), {1.0f, 0.5f}, {-60.0f, 0.0f});
  engine::ui::Image* check =
      UIStyle::Icon("Check", box->rectTransform(), 70.0f, "Check", UIStyle::kGo);
  auto* toggle = box->gameObject().AddComponent<engine::ui::Toggle>();
  toggle->SetGraphic(check);
  return toggle;
}

// The listener holds a Ref rather than the bare pointer and looks the menu up on every click; if
// the Ref yields null, the click does nothing. fn is copied into the listener, so it must not
// capture references to the caller's locals.
template <class Fn>
void OnClick(engine::ui::Button* button, CheatMenu* menu, Fn fn) {
  engine::Ref<CheatMenu> ref(menu);
  button->onClick.AddListener(
      [ref, fn] {
        if (CheatMenu* m = ref.get()) fn(*m);
      },
      menu);
}

}  // namespace

CheatMenu* CheatMenuBuilder::Build(RectTransform* overlay, engine::ui::Button* hiddenSpot) {
  engine::GameObject* root = UIFactory::CreateUIObject("CheatMenu", overlay);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  auto* menu = root->AddComponent<CheatMenu>();

  // The view is a child of the menu's object, so it can be switched off without deactivating the
  // object that carries CheatMenu.
  engine::GameObject* view = UIFactory::CreateUIObject("CheatMenuView", rootRt);
  RectTransform* viewRt = RectTransform::Of(*view);
  UIStyle::Stretch(viewRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", viewRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  RectTransform* window = UIStyle::RoundedPanel("Window", viewRt, {880.0f, 1300.0f}).root;
  engine::ui::Text* title = UIStyle::BoldText("Title", window, {700.0f, 110.0f}, "Cheats", 72);
  UIStyle::Place(title->rectTransform(), {0.5f, 1.0f}, {0.0f, -80.0f});
  menu->mainView = view;

  engine::GameObject* list = UIFactory::CreateUIObject("CheatList", window);
  RectTransform* listRt = RectTransform::Of(*list);
  listRt->SetSizeDelta({800.0f, 800.0f});
  // The list spans 160 to 960 below the window's top: the title ends at 135, and the upper buttons
  // begin at 1300 - 315 = 985.
  UIStyle::Place(listRt, {0.5f, 1.0f}, {0.0f, -560.0f});
  // Alpha zero gives the list object a graphic without painting over the window.
  list->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
  engine::GameObject* content = UIFactory::CreateUIObject("CheatContent", listRt);
  RectTransform* contentRt = RectTransform::Of(*content);
  // Anchored across the list's top edge with a zero width delta, the content takes the list's
  // width, and the top pivot makes any added height grow downwards.
  contentRt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRt->SetPivot({0.5f, 1.0f});
  // Rows are 110 high and 120 apart. The last, at -670, ends at 725; another at -790 would end at
  // 845, so the height must grow with it.
  contentRt->SetSizeDelta({0.0f, 800.0f});
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->SetContent(contentRt);
  scroll->SetHorizontal(false);
  menu->scrollRect = scroll;

  using CT = engine::ui::InputField::ContentType;
  auto* coin = content->AddComponent<CheatMenuCoin>();
  coin->coinInput = Field(Row(contentRt, "Coins", -70.0f), "CheatCoinField", CT::IntegerNumber);
  auto* level = content->AddComponent<CheatMenuLevel>();
  level->inputField = Field(Row(contentRt, "Level", -190.0f), "CheatLevelField", CT::IntegerNumber);

  // The skin: a drop-down of the skins' names.
  RectTransform* skinRow = Row(contentRt, "Skin", -310.0f);
  engine::ui::Image* skinBack =
      UIFactory::CreateImage("CheatSkinDropdown", skinRow, kField, "RoundedRect", UIStyle::kWhite);
  UIStyle::Place(skinBack->rectTransform(), {1.0f, 0.5f}, {-kField.x / 2.0f, 0.0f});
  auto* dropdown = skinBack->gameObject().AddComponent<engine::ui::Dropdown>();
  dropdown->captionText = UIStyle::BoldText("Caption", skinBack->rectTransform(), kField, "", 44);
  engine::GameObject* options = UIFactory::CreateUIObject("Options", skinBack->rectTransform());
  RectTransform* optionsRt = RectTransform::Of(*options);
  optionsRt->SetSizeDelta(kField);
  // One field height down, which puts the options directly under the closed box.
  optionsRt->SetAnchoredPosition({0.0f, -kField.y});
  engine::ui::Button* item = UIStyle::Button("Option", optionsRt, kField, "", UIStyle::kPill);
  // The template stays inactive because it is a pattern for the entries, not an entry itself.
  item->gameObject().SetActive(false);
  dropdown->listRoot = optionsRt;
  dropdown->itemTemplate = item;
  options->SetActive(false);
  // Names keep the order of the shared skins, so option i stands for skins[i].
  std::vector<std::string> skins;
  for (const WormSkinData& s : WormAssets::Shared().skins) skins.push_back(s.name);
  dropdown->SetOptions(skins);
  content->AddComponent<CheatMenuSkin>()->dropdown = dropdown;

  // The worms' outline.
  RectTransform* outlineRow = Row(contentRt, "Outline", -430.0f);
  // Sizes and offsets match those in ToggleBox; change both together to keep the tick boxes
  // aligned.
  engine::ui::Image* box = UIFactory::CreateImage("CheatOutlineToggle", outlineRow, {90.0f, 90.0f},
                                                  "RoundedRect", UIStyle::kWhite);
  UIStyle::Place(box->rectTransform(), {1.0f, 0.5f}, {-60.0f, 0.0f});
  engine::ui::Image* check =
      UIStyle::Icon("Check", box->rectTransform(), 70.0f, "Check", UIStyle::kGo);
  auto* toggle = box->gameObject().AddComponent<engine::ui::Toggle>();
  toggle->SetGraphic(check);
  auto* outline = outlineRow->gameObject().AddComponent<CheatMenuWormOutlineToggle>();
  outline->toggle = toggle;

  // The league manager's test flags.
  for (auto [label, name, flag, y] : {std::tuple{"League ends", "CheatLeagueEndingToggle",
                                                 LeagueCheatToggle::Flag::Ending, -550.0f},
                                      std::tuple{"Promote", "CheatLeaguePromotionToggle",
                                                 LeagueCheatToggle::Flag::Promotion, -670.0f}}) {
    RectTransform* row = Row(contentRt, label, y);
    auto* cheat = row->gameObject().AddComponent<LeagueCheatToggle>();
    // Set ahead of Bind, so the flag is already right if Bind reads it.
    cheat->flag = flag;
    cheat->Bind(ToggleBox(row, name));
  }

  struct ButtonSpec {
    const char* name;
    const char* label;
    glm::vec4 color;
    glm::vec2 at;
    void (CheatMenu::*handler)();
  };
  for (const ButtonSpec& b :
       {ButtonSpec{
            "CheatSaveButton", "Save", UIStyle::kGo, {-200.0f, 260.0f}, &CheatMenu::OnSaveButton},
        ButtonSpec{"CheatHideButton",
                   "Hide",
                   UIStyle::kDisabled,
                   {200.0f, 260.0f},
                   &CheatMenu::OnHideButton},
        ButtonSpec{"CheatRestartButton",
                   "Restart",
                   UIStyle::kOffer,
                   {-200.0f, 110.0f},
                   &CheatMenu::OnRestartButton},
        ButtonSpec{"CheatResetButton",
                   "Reset",
                   UIStyle::kHeart,
                   {200.0f, 110.0f},
                   &CheatMenu::OnResetButton}}) {
    engine::ui::Button* button =
        UIStyle::Button(b.name, window, {360.0f, 110.0f}, b.label, b.color);
    // Centres at 200 either side of the middle leave 40 between the 360-wide buttons; the two
    // lines, at 260 and 110, leave 40 between their 110 heights.
    UIStyle::Place(button->rectTransform(), {0.5f, 0.0f}, b.at);
    // Copied out because b refers to an element of a temporary list that is gone after the loop,
    // while the listener lives on.
    auto handler = b.handler;
    OnClick(button, menu, [handler](CheatMenu& m) { (m.*handler)(); });
  }

  // The opening button is optional: with null, the menu is still built, but no click here reaches
  // OnToggleButton.
  if (hiddenSpot) OnClick(hiddenSpot, menu, [](CheatMenu& m) { m.OnToggleButton(); });
  return menu;
}

}  // namespace game
