/*
 * Reads the shop's offers from JSON into shared, read-only records and fills the cards and row
 * lists from them. LoadShopOffers does all the checking up front, so the components work from
 * records whose required fields have been read. ShopOffer draws its card in Start through
 * ApplyOfferData, and Update then rewrites the countdown until isExpired stops it. SpecialOffer
 * turns the lines of one offer into OfferItem rows and adds a RewardBase component to rows whose
 * title it knows. The data has to be assigned before Start, since that is when the views are
 * built.
 */
#include "game/economy/ShopOffer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardItem.h"
#include "game/economy/RewardLoader.h"

namespace game {

namespace {

// Resolves a reward name to a file in rewardsDir, so "Coins1000" reads Coins1000.json. An error
// inside the reward file is passed on through in.Fail, so the log names the offer's field along
// with the loader's own message.
std::shared_ptr<const RewardData> LoadReward(const engine::JsonReader& in, std::string_view field,
                                             const nlohmann::json& name,
                                             const std::filesystem::path& rewardsDir) {
  if (!name.is_string()) in.Fail(field, "expected a reward asset name");
  auto loaded = RewardLoader::Load(rewardsDir / (name.get<std::string>() + ".json"));
  if (!loaded.ok) in.Fail(field, loaded.error);
  return loaded.value;
}

std::vector<std::shared_ptr<const RewardData>> LoadRewardList(const engine::JsonReader& in,
                                                              std::string_view field,
                                                              const std::filesystem::path& dir) {
  std::vector<std::shared_ptr<const RewardData>> out;
  // An absent list counts as empty, but one bad name in a list that is present rejects the whole
  // offer.
  if (!in.Has(field)) return out;
  for (const auto& n : in.Array(field)) out.push_back(LoadReward(in, field, n, dir));
  return out;
}

ShopOfferSlot SlotNamed(const engine::JsonReader& in, const std::string& card) {
  if (card == "starterPack") return ShopOfferSlot::StarterPack;
  if (card == "safetyNet") return ShopOfferSlot::SafetyNet;
  if (card == "extra") return ShopOfferSlot::Extra;
  in.Fail("card", fmt::format("\"{}\" is not starterPack, safetyNet or extra", card));
  // in.Fail leaves with a JsonError, so this is no fallback slot: an offer with an unknown card
  // name is dropped.
  return ShopOfferSlot::Extra;
}

}  // namespace

std::vector<std::shared_ptr<const SpecialOfferSO>> LoadShopOffers(
    const std::filesystem::path& file, const std::filesystem::path& rewardsDir) {
  std::vector<std::shared_ptr<const SpecialOfferSO>> out;
  nlohmann::json root;
  // Trouble with the file as a whole ends here with an empty list. The loop below has a try of its
  // own for each offer, so a bad record costs only itself.
  try {
    root = engine::JsonReader::ParseFile(file);
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected an object");
    engine::JsonReader top(file, root);
    top.RejectUnknownKeys({"format", "offers"});
    if (top.Int("format") != 1) top.Fail("format", "unsupported version (this game reads 1)");
    // Called for its check alone: the lookup in root and the indexing of list below rely on
    // "offers" being an array.
    top.Array("offers");
  } catch (const engine::JsonError& e) {
    engine::log::Error("Shop: {}; no offer cards", e.what());
    return out;
  }
  const nlohmann::json& list = root["offers"];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      if (!list[i].is_object())
        engine::JsonReader::FailFile(file, fmt::format("field 'offers/{}': expected an object", i));
      // The prefix makes an error point at its record: the second offer is reported under
      // offers/1.
      engine::JsonReader in(file, list[i], fmt::format("offers/{}", i));
      // Without this a misspelt optional key would go unnoticed, because the code below asks only
      // for names it knows. A new field must be added here too, or offers that use it are
      // rejected.
      in.RejectUnknownKeys({"id", "card", "productId", "price", "title", "featuredCoin", "rewards",
                            "bonus", "popular", "sale", "value", "timeLimit", "items"});
      auto offer = std::make_shared<SpecialOfferSO>();
      offer->id = in.String("id");
      offer->slot = SlotNamed(in, in.String("card"));
      offer->productId = in.String("productId");
      offer->priceText = in.String("price");
      if (offer->priceText.empty()) in.Fail("price", "an offer card shows its price");
      offer->offerTitle = in.String("title");
      if (in.Has("featuredCoin")) {
        // LoadReward takes a JSON node because it also serves the lists, so the string already
        // read is wrapped again.
        offer->featuredCoin =
            LoadReward(in, "featuredCoin", nlohmann::json(in.String("featuredCoin")), rewardsDir);
        if (offer->featuredCoin->Kind() != RewardKind::Coins)
          in.Fail("featuredCoin", "expected a coin reward");
      }
      offer->rewards = LoadRewardList(in, "rewards", rewardsDir);
      offer->bonus = LoadRewardList(in, "bonus", rewardsDir);
      // One of the three sources is enough; an offer with nothing but a bonus passes.
      if (!offer->featuredCoin && offer->rewards.empty() && offer->bonus.empty())
        in.Fail("rewards", "the offer lists no reward");
      // For the three badges the key's presence is the switch and its value is what the badge
      // says, so a "sale" of 0 still turns on a badge reading +0%.
      if (in.Has("popular")) {
        offer->isPopular = true;
        offer->PopularText = in.String("popular");
      }
      if (in.Has("sale")) {
        offer->isSale = true;
        offer->SalePercent = in.Int("sale");
      }
      if (in.Has("value")) {
        offer->isValue = true;
        offer->ValuePercent = in.Int("value");
      }
      offer->hasTimeLimit = in.Bool("timeLimit", false);
      // The pop-up's lines: every reward with its title and amount.
      auto line = [&](const std::shared_ptr<const RewardData>& r) {
        offer->rewardItems.push_back(
            SpecialOfferItem{r->Title(), r->Icon(), static_cast<float>(r->Count())});
      };
      // These calls fix the order of the lines: featured coin, rewards, bonus. SpecialOffer lays
      // out its rows in the same order.
      if (offer->featuredCoin) line(offer->featuredCoin);
      for (const auto& r : offer->rewards) line(r);
      for (const auto& r : offer->bonus) line(r);
      // Reached only when every check above has passed, so a half-read record never gets into the
      // list.
      out.push_back(std::move(offer));
    } catch (const engine::JsonError& e) {
      engine::log::Error("Shop: {}; that offer's card is hidden", e.what());
    }
  }
  return out;
}

// ---- OfferItem ----

void OfferItem::OnCloned(const engine::CloneMap& map) {
  // Points the copy's references at its own parts, so that filling a cloned row does not write
  // into the prefab. A new Ref field has to be added here as well.
  map.Remap(title_text);
  map.Remap(icon);
  map.Remap(reward_text);
}

// Each part is optional: an empty sprite or title, or a reward of 0, leaves what the prefab shows,
// and an unset reference is skipped.
void OfferItem::SetOfferItem(const std::string& sprite, const std::string& title, float reward) {
  if (engine::ui::Image* i = icon.get(); i && !sprite.empty())
    i->SetSprite(engine::ui::SpriteFactory::Default().Get(sprite));
  if (engine::ui::Text* t = title_text.get(); t && !title.empty()) t->SetText(title);
  if (engine::ui::Text* t = reward_text.get(); t && reward != 0.0f)
    t->SetText(fmt::format("x{}", reward));
}

// ---- the offer list ----

void CoinReward::GetReward() {
  engine::log::Info("{} Coin reward", reward);
}

void HintReward::GetReward() {
  engine::log::Info("{} Hint Reward", reward);
}

void PickUpReward::GetReward() {
  engine::log::Info("{} Pick up Reward", reward);
}

void SpecialOffer::OnCloned(const engine::CloneMap& map) {
  map.Remap(itemPrefab);
  map.Remap(rewardsParent);
  for (auto& r : rewards) map.Remap(r);
}

void SpecialOffer::Start() {
  const OfferItem* prefab = itemPrefab.get();
  engine::ui::RectTransform* parent = rewardsParent.get();
  // Only the first offer is listed, and the rows are not built again if specialOffers changes
  // after Start.
  if (!prefab || !parent || specialOffers.empty() || !specialOffers.front()) return;
  float y = 0.0f;
  for (const SpecialOfferItem& line : specialOffers.front()->rewardItems) {
    OfferItem* item = engine::Instantiate(*prefab, &parent->transform());
    if (!item) continue;
    item->gameObject().SetActive(true);
    engine::ui::RectTransform::Of(item->gameObject())->SetAnchoredPosition({0.0f, y});
    // Rows run downwards: with the default rowStep of 110 they sit at 0, -110 and -220.
    y -= rowStep;
    item->SetOfferItem(line.Icon, line.title, line.reward);
    RewardBase* r = nullptr;
    // A prefix test: rfind may match only at position 0, so "Coins" passes and "Gold Coin" does
    // not. The other two titles must match in full. A row with a different title stays visible but
    // gets no reward component.
    if (line.title.rfind("Coin", 0) == 0)
      r = item->gameObject().AddComponent<CoinReward>();
    else if (line.title == "Hand")
      r = item->gameObject().AddComponent<PickUpReward>();
    else if (line.title == "Hint")
      r = item->gameObject().AddComponent<HintReward>();
    if (!r) continue;
    // SetReward cuts the float down to a whole number, so 2.9 would be kept as 2.
    r->SetReward(line.reward);
    rewards.emplace_back(r);
  }
}

void SpecialOffer::GetReward() {
  for (auto& r : rewards)
    if (RewardBase* b = r.get()) b->GetReward();
}

// ---- ShopOffer ----

void ShopOffer::OnCloned(const engine::CloneMap& map) {
  map.Remap(offerTitle);
  map.Remap(popularBadge);
  map.Remap(saleBadge);
  map.Remap(valueBadge);
  map.Remap(popularText);
  map.Remap(saleBadgeText);
  map.Remap(valueBadgeText);
  map.Remap(timerText);
  map.Remap(timerBackground);
  map.Remap(rewardContainer);
  map.Remap(bonusContainer);
  map.Remap(rewardItemTemplate);
  map.Remap(coinIcon);
  map.Remap(coinText);
  map.Remap(priceButton);
  map.Remap(priceText);
}

void ShopOffer::Start() {
  ApplyOfferData();
}

// Fills the card from offerData. A repeated call replaces the reward views instead of adding to
// them, and switches badges and timer off as well as on. Unset references are skipped, so a card
// may lack some of its parts.
void ShopOffer::ApplyOfferData() {
  const SpecialOfferSO* data = offerData.get();
  if (!data) {
    engine::log::Warn("{} has no NewShopOfferSo assigned", gameObject().name());
    return;
  }
  if (engine::ui::Text* t = offerTitle.get()) t->SetText(data->offerTitle);
  if (data->featuredCoin) {
    if (engine::ui::Image* i = coinIcon.get())
      i->SetSprite(engine::ui::SpriteFactory::Default().Get(data->featuredCoin->Icon()));
    if (engine::ui::Text* t = coinText.get())
      t->SetText(std::to_string(data->featuredCoin->Count()));
  }
  if (engine::ui::RectTransform* c = rewardContainer.get()) {
    // Loops over a copy of the child list, since destroying a child can change the list itself.
    // The reward template must not hang under this container, or it would be destroyed with the
    // old views.
    for (engine::Transform* child : std::vector(c->transform().children()))
      engine::Destroy(&child->gameObject());
    MakeViews(c, data->rewards);
  }
  RefreshBonusUI();
  // The text is written only for a badge that is on; one that is off keeps its old wording,
  // hidden.
  auto badge = [](engine::GameObject* b, engine::ui::Text* text, bool on, const std::string& s) {
    if (b) b->SetActive(on);
    if (on && text) text->SetText(s);
  };
  badge(popularBadge.get(), popularText.get(), data->isPopular, data->PopularText);
  badge(saleBadge.get(), saleBadgeText.get(), data->isSale, fmt::format("+{}%", data->SalePercent));
  badge(valueBadge.get(), valueBadgeText.get(), data->isValue,
        fmt::format("+{}%", data->ValuePercent));
  if (engine::ui::Text* t = timerText.get()) t->gameObject().SetActive(data->hasTimeLimit);
  if (engine::GameObject* b = timerBackground.get()) b->SetActive(data->hasTimeLimit);
  if (engine::ui::Text* t = priceText.get()) t->SetText(data->priceText);
  // No store in the game: the price is shown, never sold.
  if (engine::ui::Button* b = priceButton.get()) b->SetInteractable(false);
  // Fills the countdown right away, so the card does not wait for the first Update to show it.
  if (data->hasTimeLimit) UpdateTimer();
}

void ShopOffer::MakeViews(engine::ui::RectTransform* container,
                          const std::vector<std::shared_ptr<const RewardData>>& list) {
  const RewardItem* templ = rewardItemTemplate.get();
  if (!templ) return;
  for (const auto& r : list) {
    RewardItem* view = engine::Instantiate(*templ, &container->transform());
    if (!view) continue;
    // The template is inactive, so its copy has to be switched on to be seen.
    view->gameObject().SetActive(true);
    const bool showX = r->Kind() != RewardKind::UnlimitedLife;
    view->SetRewardItem(r->Icon(), r->DisplayValue(), showX);
  }
}

void ShopOffer::RefreshBonusUI() {
  const SpecialOfferSO* data = offerData.get();
  engine::ui::RectTransform* c = bonusContainer.get();
  if (!data || !c) return;
  for (engine::Transform* child : std::vector(c->transform().children()))
    engine::Destroy(&child->gameObject());
  MakeViews(c, data->bonus);
}

// Hours are not folded into days: 307 minutes give "5h 7m" and 1500 give "25h 0m".
std::string ShopOffer::TimerText(long long minutesLeft) {
  if (minutesLeft <= 0) return "00:00:00";
  return fmt::format("{}h {}m", minutesLeft / 60, minutesLeft % 60);
}

void ShopOffer::UpdateTimer() {
  const SpecialOfferSO* data = offerData.get();
  if (!data || !data->hasTimeLimit || isExpired) return;
  const SpecialOfferHandler* handler = SpecialOfferHandler::Instance();
  const long long left = handler ? handler->TimeUntilOfferEnd().count() : 0;
  // The flag is set before the text is written, so this last pass still shows "00:00:00" and later
  // ones stop at the check above. With no handler the time left counts as 0, which ends the
  // countdown at once.
  if (left <= 0) isExpired = true;
  if (engine::ui::Text* t = timerText.get()) t->SetText(TimerText(left));
}

void ShopOffer::Update() {
  UpdateTimer();
}

}  // namespace game
