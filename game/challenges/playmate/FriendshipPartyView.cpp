/*
 * Draws the party as a row of buttons with flying pictures and double-release icons. Build creates
 * the widgets once and keeps pointers to them in parts_; Refresh then sets them from the party's
 * current state, so animations are computed from ages and no tween is stored. Update ticks the
 * party first when driveParty is set, then refreshes. Pictures and icons come from lists that grow
 * on demand and hide what is not needed.
 */
#include "game/challenges/playmate/FriendshipPartyView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/playmate/FriendshipParty.h"
#include "game/challenges/playmate/PlaymateIcons.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {
namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::UIFactory;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kDark{0.12f, 0.12f, 0.18f, 1.0f};

RectTransform* Rect(engine::GameObject* go) {
  return go->GetComponent<RectTransform>();
}

void Place(Image* image, glm::vec2 at) {
  image->rectTransform()->SetAnchoredPosition(at);
}

// The sprite of a power-up's icon, when the game draws one.
std::string IconSprite(const PowerUp* p) {
  if (!p) return {};
  const auto& factory = engine::ui::SpriteFactory::Default();
  // The longer name is tried first: an icon called "Gift" looks for "GiftIcon", then "Gift". When
  // neither exists the result is empty and Refresh hides the icon.
  for (const std::string& name : {p->Icon() + "Icon", p->Icon()})
    if (factory.Has(name)) return name;
  return {};
}

// Moves each channel the fraction t of the way to white and keeps alpha: 0.5 with t = 0.15 becomes
// 0.575.
glm::vec4 Lighter(glm::vec4 c, float t) {
  return glm::vec4(glm::vec3(c) + (1.0f - glm::vec3(c)) * t, c.a);
}

}  // namespace

FriendshipPartyView* FriendshipPartyView::Build(RectTransform* parent, FriendshipParty& party) {
  // Comes before the widgets, which ask for the Playmate sprites by name.
  AddPlaymateIcons();
  engine::GameObject* rowGo = UIFactory::CreateUIObject("PlaymateParty", parent);
  RectTransform* row = Rect(rowGo);
  row->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  row->SetAnchoredPosition({0.0f, 190.0f});
  row->SetSizeDelta({BUTTON_SPACING * 5, 280.0f});
  auto* view = rowGo->AddComponent<FriendshipPartyView>();
  // The party must be set before the loop, because ButtonPoint takes the number of buttons from it
  // to centre the row.
  view->party = &party;
  view->row_ = row;
  const int n = static_cast<int>(party.Buttons().size());
  for (int i = 0; i < n; ++i) {
    ButtonParts b;
    b.root = Rect(UIFactory::CreateUIObject("PlaymateButton" + std::to_string(i), row));
    b.root->SetSizeDelta({BUTTON_WIDTH, 260.0f});
    b.root->SetAnchoredPosition({view->ButtonPoint(i).x, HIDDEN_Y});
    b.glow = UIFactory::CreateImage("Glow", b.root, {300, 300}, "PlaymateGlow",
                                    glm::vec4(1.0f, 0.92f, 0.5f, 0.9f));
    Place(b.glow, {0, 40});
    b.banner = UIFactory::CreateImage("Banner", b.root, {90, 150}, "PlaymateBanner");
    Place(b.banner, {0, 150});
    // The backing shows through the face's eyes.
    Place(UIFactory::CreateImage("FaceBack", b.root, {112, 112}, "Circle", kWhite), {0, 40});
    b.face = UIFactory::CreateImage("Face", b.root, {120, 120}, "PlaymatePortrait");
    Place(b.face, {0, 40});
    b.chest = UIFactory::CreateImage("Chest", b.root, {70, 70}, "PlaymateChest",
                                     glm::vec4(0.86f, 0.6f, 0.3f, 1.0f));
    Place(b.chest, {62, 80});
    // Shares its place with the chest above. Refresh shows the closed chest or the icon, not both,
    // and sets the sprite, so it starts without one.
    b.icon = UIFactory::CreateImage("PowerUpIcon", b.root, {62, 62}, "", kWhite);
    Place(b.icon, {62, 80});
    b.name = UIFactory::CreateText("Name", b.root, {BUTTON_WIDTH, 40}, "", 30,
                                   engine::ui::FontStyle::Bold);
    b.name->rectTransform()->SetAnchoredPosition({0, -40});
    b.barBack = UIFactory::CreateImage("BarBack", b.root, {170, 38}, "RoundedRect");
    Place(b.barBack, {0, -88});
    b.barFill = UIFactory::CreateImage("BarFill", b.root, {170, 38}, "RoundedRect");
    // The fill has the size and place of the bar behind it; the Filled type lets SetFillAmount cut
    // it to the progress without resizing it.
    b.barFill->SetType(Image::Type::Filled);
    b.barFill->SetFillMethod(Image::FillMethod::Horizontal);
    Place(b.barFill, {0, -88});
    b.progress =
        UIFactory::CreateText("Progress", b.root, {170, 38}, "", 28, engine::ui::FontStyle::Bold);
    b.progress->rectTransform()->SetAnchoredPosition({0, -88});
    b.bubble = Rect(UIFactory::CreateUIObject("ThankYou", b.root));
    b.bubble->SetAnchoredPosition({140, 140});
    UIFactory::CreateImage("Bubble", b.bubble, {170, 120}, "PlaymateBubble", kWhite);
    auto* thanks = UIFactory::CreateText("Text", b.bubble, {150, 60}, "Thanks!", 30,
                                         engine::ui::FontStyle::Bold);
    thanks->SetColor(kDark);
    thanks->rectTransform()->SetAnchoredPosition({6, 12});
    view->parts_.push_back(b);
  }
  // Brings the new widgets in line with the party at once, so they do not show their creation
  // state until the first Update.
  view->Refresh();
  return view;
}

glm::vec2 FriendshipPartyView::ButtonPoint(int index) const {
  const int n = party ? static_cast<int>(party->Buttons().size()) : 5;
  // Centres the row on x = 0: with 5 buttons index 0 is at -2 spacings and index 2 at 0, with 4
  // buttons index 0 is at -1.5.
  return {(static_cast<float>(index) - static_cast<float>(n - 1) * 0.5f) * BUTTON_SPACING, 0.0f};
}

void FriendshipPartyView::Update() {
  // With driveParty off the owner has to call the party's Tick itself, or nothing moves. Ticking
  // before Refresh shows this frame's state and not the last one's.
  if (driveParty && party) party->Tick(engine::Time::time(), engine::Time::deltaTime());
  Refresh();
}

// Returns the picture at this index, creating images until there are enough. They are reused from
// frame to frame, so the caller must set colour, place and active state each time.
Image* FriendshipPartyView::FlightImage(size_t index) {
  while (flights_.size() <= index) {
    Image* image = UIFactory::CreateImage("WormPicture", row_, {70, 70}, "WormIcon");
    flights_.push_back(image);
  }
  return flights_[index];
}

int FriendshipPartyView::FlightsShown() const {
  // The list also holds hidden images kept for reuse, so its size would count too many.
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                        [](Image* i) { return i->gameObject().activeSelf(); }));
}

int FriendshipPartyView::DoubleReleaseIconsShown() const {
  return static_cast<int>(std::count_if(doubleReleaseIcons_.begin(), doubleReleaseIcons_.end(),
                                        [](Image* i) { return i->gameObject().activeSelf(); }));
}

void FriendshipPartyView::Refresh() {
  if (!party) return;
  for (size_t i = 0; i < parts_.size() && i < party->Buttons().size(); ++i) {
    const FriendshipPowerUpButton& button = *party->Buttons()[i];
    const ButtonParts& b = parts_[i];
    const FriendshipPowerUpConfig* config = button.Config();
    // A button without a character falls back to the same green and grey that
    // FriendshipPowerUpConfig has as defaults.
    const glm::vec4 fill = config ? config->progressBarFillColor : glm::vec4(0, 1, 0, 1);
    const glm::vec4 back = config ? config->progressBarBGColor : glm::vec4(0.5f, 0.5f, 0.5f, 1);
    const float slide = party->ButtonSlide(static_cast<int>(i));
    // Slide 0 puts the button at HIDDEN_Y and slide 1 at 0; at 0.75 a quarter of the way is left.
    b.root->SetAnchoredPosition({ButtonPoint(static_cast<int>(i)).x, HIDDEN_Y * (1.0f - slide)});
    b.face->SetColor(fill);
    b.name->SetText(button.PlayerName());
    b.barBack->SetColor(back);
    b.barFill->SetColor(Lighter(fill, 0.15f));
    b.barFill->SetFillAmount(button.Progress());
    b.progress->SetText(button.ProgressText());
    // The chest shows its draw only while open; the others their own power-up.
    const bool showIcon = !button.IsRandom() || button.ChestOpen();
    const std::string icon = showIcon ? IconSprite(button.GetPowerUp()) : std::string();
    b.icon->gameObject().SetActive(!icon.empty());
    if (!icon.empty()) b.icon->SetSprite(engine::ui::SpriteFactory::Default().Get(icon));
    b.chest->gameObject().SetActive(button.IsRandom() && !button.ChestOpen());
    // An age of -1 stands for not ready, so the tests below need no separate check and hide both
    // the banner and the glow.
    const float readyAge = button.IsReady() ? button.ReadyAge() : -1.0f;
    // The banner drops in half a second after READY; the glow turns for five seconds.
    b.banner->gameObject().SetActive(readyAge >= 0.5f);
    b.banner->SetColor(fill);
    b.glow->gameObject().SetActive(readyAge >= 0.0f && readyAge < 6.0f);
    if (readyAge >= 0.0f) {
      // The glow keeps full strength up to 5 s and fades over the sixth: at 5.5 s the factor is
      // 0.5 and the alpha 0.45.
      const float alpha = std::clamp(6.0f - readyAge, 0.0f, 1.0f);
      b.glow->SetColor(glm::vec4(1.0f, 0.92f, 0.5f, 0.9f * alpha));
      // One full turn takes three seconds. The angle comes from the age alone, so a skipped frame
      // does not slow the turn.
      b.glow->transform().SetLocalRotation(
          glm::angleAxis(readyAge * 2.0f * 3.14159265f / 3.0f, glm::vec3(0, 0, 1)));
    }
    b.bubble->gameObject().SetActive(!button.Bubbles().empty());
    if (!button.Bubbles().empty()) {
      // Only the last bubble in the list is drawn, even when several are alive.
      const float age = button.Bubbles().back();
      // Grows over 0.3 s, holds, then shrinks from 1.8 s to 2.0 s: at 1.9 s the scale is 0.5. The
      // max keeps a later age from giving a negative scale.
      const float s =
          age < 0.3f ? age / 0.3f : (age > 1.8f ? std::max(0.0f, (2.0f - age) / 0.2f) : 1.0f);
      b.bubble->transform().SetLocalScale(glm::vec3(s, s, 1));
    }
  }

  const auto flights = party->Flights();
  // Counts the pictures drawn, not the flights: waiting flights are skipped, so the images in use
  // stay packed at the front of the list.
  size_t shown = 0;
  for (const FriendshipParty::Flight& f : flights) {
    if (f.age < f.wait || f.target < 0) continue;
    Image* image = FlightImage(shown++);
    image->gameObject().SetActive(true);
    image->SetColor(f.color);
    // The 40 is the height of the face above the button's origin, so pictures end on the face.
    const glm::vec2 to = ButtonPoint(f.target) + glm::vec2(0, 40);
    const float t = f.Progress();
    glm::vec2 at;
    if (f.from >= 0) {
      // A friend's picture arcs over the row.
      const glm::vec2 from = ButtonPoint(f.from) + glm::vec2(0, 40);
      const glm::vec2 mid = (from + to) * 0.5f + glm::vec2(0, 100);
      const float e = 0.5f - 0.5f * std::cos(t * 3.14159265f);
      // A quadratic curve whose control point lies 100 above the middle. At e = 0.5 the weights
      // are 0.25, 0.5 and 0.25, so the picture peaks 50 above the faces. The cosine makes it start
      // and end slowly.
      at = (1 - e) * (1 - e) * from + 2 * (1 - e) * e * mid + e * e * to;
    } else {
      // The worm's point is asked for each frame, so the path follows whatever wormPoint returns;
      // without that callback the picture comes from (0, 700).
      const glm::vec2 from = wormPoint ? wormPoint(f.wormId) : glm::vec2(0, 700);
      at = from + (to - from) * t;
    }
    image->rectTransform()->SetAnchoredPosition(at);
  }
  // Images left over from a frame with more pictures would otherwise stay on screen where they
  // last were.
  for (size_t i = shown; i < flights_.size(); ++i) flights_[i]->gameObject().SetActive(false);

  // A hidden counter gives 0, so no icons are created and the loop below turns off those that
  // exist.
  const int icons = party->DoubleRelease().IsShown() ? party->DoubleRelease().IconCount() : 0;
  while (static_cast<int>(doubleReleaseIcons_.size()) < icons) {
    Image* image = UIFactory::CreateImage("DoubleReleaseWorm", row_, {54, 54}, "WormIcon",
                                          glm::vec4(0.45f, 0.75f, 1.0f, 1.0f));
    doubleReleaseIcons_.push_back(image);
  }
  for (size_t i = 0; i < doubleReleaseIcons_.size(); ++i) {
    Image* image = doubleReleaseIcons_[i];
    image->gameObject().SetActive(static_cast<int>(i) < icons);
    // The row is 5 spacings wide, so -2.5 spacings is its left edge. The first icon sits 40 inside
    // it and the rest follow at steps of 60, which leaves 6 between icons 54 wide.
    Place(image, {-BUTTON_SPACING * 2.5f + 40.0f + 60.0f * static_cast<float>(i), 250.0f});
  }
}

}  // namespace game
