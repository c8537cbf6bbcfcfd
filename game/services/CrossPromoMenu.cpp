/*
 * Fills a menu with the other games listed in a JSON asset and sends the player to a game's store
 * page. The settings are loaded once per run into a GameContext slot, and the menu and the open
 * button both fall back to that copy when none is assigned. A press of the open button reports the
 * event and then runs the callbacks in OnOpenButton, so it shows a menu only after that menu's
 * Start has registered there. Each entry keeps its own copy of the game it shows and reports a
 * download before opening the link.
 */
#include "game/services/CrossPromoMenu.h"

#include <algorithm>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameContext.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/Services.h"

namespace game {
namespace {

constexpr const char* kReferrerSource = "ZevAvuvi";
// Our provider token on the App Store.
constexpr const char* kProviderToken = "118000";

// Removes the space character only; tabs and other white space stay. "My Puzzle Game" becomes
// "MyPuzzleGame".
std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Null while no services are set up, so callers test the result before using it.
sdk::IDeviceInfo* Device() {
  sdk::Services* services = sdk::Services::Current();
  return services ? &services->device() : nullptr;
}

std::string ProductName() {
  sdk::IDeviceInfo* device = Device();
  return device ? device->ProductName() : std::string();
}

const char* TagName(CrossPromoGameTag tag) {
  switch (tag) {
    case CrossPromoGameTag::Puzzle:
      return "Puzzle";
    case CrossPromoGameTag::Arcade:
      return "Arcade";
    case CrossPromoGameTag::None:
      break;
  }
  return "None";
}

struct SharedSettings {
  bool loaded = false;
  CrossPromoMenuSettings settings;
};

}  // namespace

// ---- CrossPromoGame ----

std::string CrossPromoGame::GetAndroidURL() const {
  // The %3D is an encoded '=', which keeps utm_source and its value together as the one value of
  // the referrer parameter. For the id com.a.b and the product "My Game" the link ends in
  // id=com.a.b&referrer=utm_source%3DZevAvuviMyGame.
  return "market://details?id=" + androidBundleID + "&referrer=utm_source%3D" + kReferrerSource +
         WithoutBlanks(ProductName());
}

std::string CrossPromoGame::GetIOSURL() const {
  return "itms-apps://itunes.apple.com/app/id" + iosAppID + "?pt=" + kProviderToken +
         "&ct=" + kReferrerSource + WithoutBlanks(ProductName()) + "&mt=8";
}

bool CrossPromoGame::IsValidAndroidURL() const {
  // The whole id must match and hold at least one character, so an empty id fails. It also keeps
  // '&' and '=' out of the link, where they would start another parameter. Being static, the
  // pattern is compiled once.
  static const std::regex kId("^[a-zA-Z0-9\\._\\-]+$");
  if (std::regex_match(androidBundleID, kId)) return true;
  engine::log::Error("Invalid Android Bundle ID: {}", androidBundleID);
  return false;
}

bool CrossPromoGame::IsValidIOSURL() const {
  static const std::regex kId("^[0-9]+$");
  if (std::regex_match(iosAppID, kId)) return true;
  engine::log::Error("Invalid iOS App ID: {}", iosAppID);
  return false;
}

// Called for the log lines alone: both results are dropped, and the iOS id is checked even when
// the Android one fails.
void CrossPromoGame::CheckURLs() const {
  IsValidAndroidURL();
  IsValidIOSURL();
}

// ---- CrossPromoMenuSettings ----

void CrossPromoMenuSettings::InvokeOpenButtonClick() {
  AnalyticEventsNotifier::SendDesign(kOpenEvent);
  // Runs over a copy of the list, because a callback may add or clear entries while the loop is
  // going. Empty entries are those left behind by destroyed menus.
  for (auto& callback : std::vector<std::function<void()>>(OnOpenButton))
    if (callback) callback();
}

engine::Result<CrossPromoMenuSettings> CrossPromoMenuSettings::Load(
    const std::filesystem::path& file) {
  using R = engine::Result<CrossPromoMenuSettings>;
  // A JsonError at any entry refuses the whole asset: the games read before it sit in a local
  // object and are dropped with it.
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"games"});
    CrossPromoMenuSettings s;
    const nlohmann::json& games = in.Array("games");
    for (size_t i = 0; i < games.size(); ++i) {
      // The entry's position serves as its path, counted from zero: the third game is "games/2".
      const std::string where = "games/" + std::to_string(i);
      if (!games[i].is_object()) in.Fail(where, "expected an object");
      engine::JsonReader g(file, games[i], where);
      g.RejectUnknownKeys({"title", "androidBundleID", "iosAppID", "icon", "tag"});
      CrossPromoGame game;
      game.title = g.String("title");
      if (game.title.find(':') != std::string::npos)
        g.Fail("title", "a title may not hold ':', found \"" + game.title + "\"");
      game.androidBundleID = g.String("androidBundleID");
      game.iosAppID = g.String("iosAppID");
      game.icon = g.String("icon");
      const std::string tag = g.String("tag");
      if (tag == "None")
        game.tag = CrossPromoGameTag::None;
      else if (tag == "Puzzle")
        game.tag = CrossPromoGameTag::Puzzle;
      else if (tag == "Arcade")
        game.tag = CrossPromoGameTag::Arcade;
      else
        g.Fail("tag", "expected \"None\", \"Puzzle\" or \"Arcade\", found \"" + tag + "\"");
      s.games.push_back(std::move(game));
    }
    return R::Success(std::move(s));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

// Returns a reference into the slot, not a copy, so a callback pushed by a menu is seen by the
// open button.
CrossPromoMenuSettings& CrossPromoMenuSettings::Shared() {
  SharedSettings& shared = GameContext::Current().Slot<SharedSettings>();
  if (!shared.loaded) {
    // Set before the load, so a refused asset is neither read nor logged again on later calls.
    shared.loaded = true;
    auto loaded = Load(AssetsRoot::Get() / "settings" / kFileName);
    if (loaded) {
      shared.settings = std::move(loaded.value);
    } else {
      engine::log::Error("CrossPromo: {}; the menu lists only the coming-soon entry", loaded.error);
    }
  }
  return shared.settings;
}

// ---- CrossPromoItem ----

void CrossPromoItem::Awake() {
  if (engine::ui::Button* b = downloadButton.get())
    b->onClick.AddListener([this] { OnDownloadButton(); }, this);
}

void CrossPromoItem::LoadGame(const CrossPromoGame& game) {
  // Stored before any widget is touched, because OnDownloadButton works from this copy even when
  // the icon or title is not bound.
  gameData = game;
  if (engine::ui::Image* icon = iconImg.get())
    icon->SetSprite(engine::ui::SpriteFactory::Default().Get(game.icon));
  if (engine::ui::Text* title = titleText.get()) title->SetText(game.title);
  engine::ui::Image* tag = tagImg.get();
  if (!tag) return;
  if (game.tag == CrossPromoGameTag::None) {
    tag->gameObject().SetActive(false);
    return;
  }
  // Switched on explicitly, so an item that last showed an untagged game gets its tag back.
  tag->gameObject().SetActive(true);
  if (engine::ui::Text* text = tagText.get()) text->SetText(TagName(game.tag));
  tag->SetColor(game.tag == CrossPromoGameTag::Puzzle ? tagColorA : tagColorB);
}

void CrossPromoItem::OnDownloadButton() {
  // Until LoadGame has run there is no game, and a tap does nothing.
  if (!gameData) return;
  // Sent before the id is checked, so a tap on an entry with a bad id is still reported. The title
  // "Worm Jam" gives "zevavuvi:getWormJam".
  AnalyticEventsNotifier::SendDesign(std::string(CrossPromoMenuSettings::kGetEventPrefix) +
                                     WithoutBlanks(gameData->title));
  if (!gameData->IsValidAndroidURL()) return;
  if (sdk::IDeviceInfo* device = Device()) device->OpenURL(gameData->GetAndroidURL());
}

// ---- CrossPromoMenu ----

void CrossPromoMenu::Start() {
  if (!settings) settings = &CrossPromoMenuSettings::Shared();
  // The list's size before the push is the index the new callback will get; OnDestroy uses it to
  // find the callback again.
  openIndex_ = settings->OnOpenButton.size();
  // The settings outlive the menu, so the callback holds a Ref it can test instead of a bare
  // pointer.
  engine::Ref<CrossPromoMenu> self(this);
  settings->OnOpenButton.push_back([self] {
    if (self) self->OpenMenu();
  });
  engine::GameObject* container = menuItemContainer.get();
  if (container) {
    // Children already in the container are hidden, not destroyed, before the entries are made.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(container->transform().children()))
      child->gameObject().SetActive(false);
    sdk::IDeviceInfo* device = Device();
    const std::string own = device ? device->ApplicationIdentifier() : std::string();
    for (const CrossPromoGame& game : settings->GetGames()) {
      if (game.androidBundleID == own || !menuItemPf) continue;
      if (CrossPromoItem* item = menuItemPf(container->transform())) {
        item->LoadGame(game);
        items_.emplace_back(item);
      }
    }
  }
  if (engine::GameObject* soon = comingSoonObj.get()) {
    // Done after the entries are made, since a new sibling would otherwise come after it.
    soon->SetActive(true);
    soon->transform().SetAsLastSibling();
  }
  if (engine::GameObject* menu = menuObj.get()) menu->SetActive(false);
}

void CrossPromoMenu::OnDestroy() {
  // The slot is emptied, not erased: erasing index 0 of three would shift the others and leave
  // their menus with wrong indices. If Start never ran, openIndex_ is still the largest size_t and
  // the range test fails.
  if (settings && openIndex_ < settings->OnOpenButton.size())
    settings->OnOpenButton[openIndex_] = nullptr;
}

void CrossPromoMenu::OpenMenu() {
  if (engine::GameObject* menu = menuObj.get()) menu->SetActive(true);
}

void CrossPromoMenu::CloseMenu() {
  if (engine::GameObject* menu = menuObj.get()) menu->SetActive(false);
}

// ---- CrossPromoOpenMenuButton ----

void CrossPromoOpenMenuButton::OnOpenMenuButton() {
  (settings ? *settings : CrossPromoMenuSettings::Shared()).InvokeOpenButtonClick();
}

}  // namespace game
