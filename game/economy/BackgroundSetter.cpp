/*
 * Draws the background picture in software from a recipe of two gradient colours and a pattern,
 * and hands it to the renderer. Level loads and game state changes lead to SetInitialBackground,
 * which finds the stored name in the shop tab and equips that item, or to SetChallengeBackground.
 * Both kinds of picture go through Show, which keeps the last texture and its key so that the same
 * item need not be drawn twice. Listeners hear of the text colour through Raise, which is separate
 * from showing.
 */
#include "game/economy/BackgroundSetter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CosmeticCatalog.h"
#include "game/economy/ShopItemData.h"
#include "game/puzzle/Level.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {
namespace {

// The picture's size: a phone screen's shape, cropped to fit by the renderer.
constexpr int kPictureWidth = 270;
constexpr int kPictureHeight = 480;

// Turns a signed distance in pixels, negative inside the shape, into a soft edge one pixel wide:
// -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// How much of the pattern covers the point (x, y in cells; y up).
float Pattern(const std::string& pattern, float x, float y, float cellPixels) {
  // Position measured from the middle of the cell, from -0.5 up to 0.5; floor keeps this true for
  // negative coordinates too.
  const float fx = x - std::floor(x) - 0.5f;
  const float fy = y - std::floor(y) - 0.5f;
  const float px = 1.0f / std::max(cellPixels, 1.0f);  // one pixel in cell units
  if (pattern == "dots") return Coverage((std::hypot(fx, fy) - 0.18f) / px);
  if (pattern == "stripes") {
    // Points with equal x + y lie on one diagonal, which makes the stripes slant. Adding a whole
    // 1000 leaves the fraction alone but keeps the sum positive, as fmod of a negative number is
    // negative.
    const float d = std::abs(std::fmod(x + y + 1000.0f, 1.0f) - 0.5f);
    return Coverage((d - 0.16f) / px);
  }
  // Distance to the nearest cell side. Each cell draws 0.04 of the line on its own side, so a full
  // line is 0.08 of a cell wide.
  if (pattern == "grid")
    return Coverage((std::min(0.5f - std::abs(fx), 0.5f - std::abs(fy)) - 0.04f) / px);
  if (pattern == "waves") {
    // The factor is two pi, one full wave per cell, so the curve meets itself at the cell sides.
    const float d = std::abs(fy - 0.18f * std::sin(x * 6.2831853f));
    return Coverage((d - 0.07f) / px);
  }
  if (pattern == "stars") {
    // A four-pointed sparkle in every other cell.
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    // Passes cells whose cx and cy differ by a multiple of 4: in row 0 these are cells 0, 4, 8 and
    // so on.
    if (((cx * 7 + cy * 13) & 3) != 0) return 0.0f;
    const float ax = std::abs(fx);
    const float ay = std::abs(fy);
    // The sum of square roots pinches the shape between its arms. Along an axis the tip lies at
    // 0.55 squared, about 0.30 from the middle.
    const float d = std::sqrt(ax) + std::sqrt(ay) - 0.55f;
    return Coverage(d / (px * 2.0f));
  }
  // An unknown pattern name covers nothing, which leaves the plain gradient.
  return 0.0f;
}

std::string Lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::shared_ptr<engine::Texture> BackgroundSetter::Draw(const BackgroundLook& look, int width,
                                                        int height) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "Background";
  texture->image.Resize(width, height);
  // The scale is the number of cells across the width: 270 pixels at scale 9 make cells of 30
  // pixels.
  const float cellPixels = static_cast<float>(width) / look.scale;
  for (int y = 0; y < height; ++y) {
    // Row 0 is the top of the picture.
    const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
    const glm::vec4 base = glm::mix(look.top, look.bottom, t);
    for (int x = 0; x < width; ++x) {
      // The half steps sample pixel centres, and height - y turns the rows over because the
      // pattern's y points up.
      const float a = look.patternColor.a * Pattern(look.pattern, (x + 0.5f) / cellPixels,
                                                    (height - y - 0.5f) / cellPixels, cellPixels);
      const glm::vec3 c = glm::mix(glm::vec3(base), glm::vec3(look.patternColor), a);
      uint8_t* p = texture->image.Pixel(x, y);
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      p[3] = 255;
    }
  }
  texture->MarkChanged();
  return texture;
}

void BackgroundSetter::Awake() {
  if (EventHub* hub = EventHub::Instance())
    Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
  Own(GameManager::OnGameStateChange().Subscribe([this](GameState s) { OnGameStateChange(s); },
                                                 this));
}

void BackgroundSetter::Start() {
  SetInitialBackground();
}

void BackgroundSetter::OnDestroy() {
  // A setter that shows no picture leaves the renderer's alone.
  if (engine::RenderSystem* render = engine::RenderSystem::Current())
    if (texture_) render->ClearBackgroundPicture();
}

// A non-empty key must stand for one look: if the key matches, the old texture is used again
// without comparing the recipes.
void BackgroundSetter::Show(const std::optional<BackgroundLook>& look, const std::string& key) {
  // Each level load shows the worn picture again: drawn once while it stays the same.
  if (!look || key.empty() || key != shownKey_ || !texture_)
    texture_ = look ? Draw(*look, kPictureWidth, kPictureHeight) : nullptr;
  shown_ = look;
  shownKey_ = look ? key : std::string();
  if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
    if (texture_)
      render->SetBackgroundPicture(texture_);
    else
      render->ClearBackgroundPicture();
  }
}

// Stores nothing; isWhite_ is set in SetBackground and SetChallengeBackground.
void BackgroundSetter::Raise(bool isWhite) {
  if (EventHub* hub = EventHub::Instance()) hub->BackgroundChanged.InvokeEvent(isWhite);
  onChanged_.Raise(isWhite);
}

void BackgroundSetter::SetInitialBackground() {
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string name = store ? store->GetString(BACKGROUND_KEY, "") : std::string();
  SkinShopDataSo* tab = CosmeticCatalog::Current().FindTab(BACKGROUND_TAB_TITLE);
  // Without a tab or a stored name the picture is cleared and no event is raised. A name that no
  // item bears leaves the picture as it is, also without an event.
  if (!tab || name.empty()) {
    Show(std::nullopt, "");
    return;
  }
  // Empty places of the tab are skipped.
  for (const auto& item : tab->ShopItemDatas()) {
    if (!item || item->itemName != name) continue;
    item->EquipSkin();
    if (auto* background = dynamic_cast<BackgroundShopItem*>(item.get()))
      Raise(background->IsTextWhite());
    return;
  }
}

void BackgroundSetter::SetBackground(const BackgroundLook& background, const std::string& skinName,
                                     bool isWhite) {
  // The prefix keeps the key from being empty, so these pictures can be reused.
  Show(background, "item:" + skinName);
  isWhite_ = isWhite;
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(BACKGROUND_KEY, skinName);
}

void BackgroundSetter::SetChallengeBackground() {
  if (!challengeBackground) return;
  // The empty key draws the picture each time and also clears the remembered one, so the worn
  // picture is drawn anew afterwards. The stored name is untouched, which lets the next ordinary
  // level bring the worn picture back.
  Show(challengeBackground, "");
  isWhite_ = false;
  Raise(false);
}

void BackgroundSetter::OnLevelLoaded(Level* level) {
  if (level && level->IsChallengeLevel())
    SetChallengeBackground();
  else
    SetInitialBackground();
  const engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // The stored name is the worn item, also in a challenge level that shows its own picture.
  const std::string name = store ? store->GetString(BACKGROUND_KEY, "") : std::string();
  if (Lower(name) != "bg_0") AnalyticEventsNotifier::NotifyBackgroundUse(name);
}

void BackgroundSetter::OnGameStateChange(GameState state) {
  if (state == GameState::HomeScreen) SetInitialBackground();
}

}  // namespace game
