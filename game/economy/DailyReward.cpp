/*
 * Runs a seven-day reward calendar: it reads the days from JSON, builds the panel, works out from
 * stored dates which card can be claimed, and pays the claim. Two dates and a day number in the
 * key-value store are the lasting state; Evaluate derives the shown state from them and Refresh
 * copies it to the cards and buttons. Plain and doubled claims both pass through Collect, which
 * stores the new state before the card pays. The first 24 hours offer nothing, and two full days
 * without a claim restart the round at day 1.
 */
#include "game/economy/DailyReward.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/economy/RewardLoader.h"
#include "game/economy/RewardScreen.h"
#include "game/services/RewardedAdPlacementID.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

namespace {

constexpr auto kDay = std::chrono::hours(24);

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

// Pads to three digits, so day 7 gives "daily_007".
std::string DayId(int n) {
  return fmt::format("daily_{:03d}", n);
}

// Turns the loaded const rewards into the mutable ones a card keeps, because GetReward sets a
// multiplier on them. Null entries are dropped, so later loops need no check.
std::vector<std::shared_ptr<RewardData>> Uses(
    const std::vector<std::shared_ptr<const RewardData>>& rewards) {
  std::vector<std::shared_ptr<RewardData>> out;
  for (const auto& r : rewards)
    if (r) out.push_back(r->Use());
  return out;
}

glm::vec3 PositionOf(const engine::Component& c) {
  return UIWorldPosition::Of(c.transform());
}

}  // namespace

std::vector<DailyRewardDay> LoadDailyRewardDays(const std::filesystem::path& file,
                                                const std::filesystem::path& rewardsDir) {
  // The result has DAY_COUNT entries whatever the file holds, which lets Build index it by card.
  // All start invalid: a fault in the file as a whole hides every card, a fault in one entry just
  // that day's.
  std::vector<DailyRewardDay> days(DailyReward::DAY_COUNT);
  for (auto& d : days) d.valid = false;
  nlohmann::json root;
  try {
    root = engine::JsonReader::ParseFile(file);
    if (!root.is_object())
      engine::JsonReader::FailFile(
          file, fmt::format("expected an object, found {}", engine::JsonReader::KindOf(root)));
    engine::JsonReader top(file, root);
    top.RejectUnknownKeys({"format", "days"});
    if (top.Int("format") != 1) top.Fail("format", "unsupported version (this game reads 1)");
    // The result is dropped; the call is made for its check, while the catch below still treats a
    // bad list as a fault of the whole file.
    top.Array("days");
  } catch (const engine::JsonError& e) {
    engine::log::Error("DailyReward: {}; every card is hidden", e.what());
    return days;
  }
  const nlohmann::json& list = root["days"];
  // A wrong length is logged but not fatal: with 5 entries days 6 and 7 stay hidden, with 9 the
  // last two are ignored.
  if (list.size() != days.size())
    engine::log::Error("DailyReward: {}: field 'days': {} days, expected {}", file.string(),
                       list.size(), days.size());
  for (size_t i = 0; i < days.size() && i < list.size(); ++i) {
    const std::string where = fmt::format("days/{}", i);
    try {
      if (!list[i].is_object())
        engine::JsonReader::FailFile(file, fmt::format("field '{}': expected an object", where));
      engine::JsonReader in(file, list[i], where);
      in.RejectUnknownKeys({"rewards", "currencyRewards", "chest", "currencyTest"});
      // Filled apart from the result and moved in after the last check, so a failure halfway
      // leaves days[i] invalid instead of half filled.
      DailyRewardDay day;
      day.isChest = in.Bool("chest", false);
      day.isCurrencyTest = in.Bool("currencyTest", false);
      // An absent optional list comes back empty, but a list that is present must name at least
      // one reward. One reward that fails to load fails the whole day, so no card is built from
      // part of its list.
      auto names = [&](std::string_view key, bool required) {
        std::vector<std::shared_ptr<const RewardData>> out;
        if (!required && !in.Has(key)) return out;
        const nlohmann::json& arr = in.Array(key);
        for (const auto& n : arr) {
          if (!n.is_string()) in.Fail(key, "expected reward asset names");
          auto loaded = RewardLoader::Load(rewardsDir / (n.get<std::string>() + ".json"));
          if (!loaded.ok) in.Fail(key, loaded.error);
          out.push_back(loaded.value);
        }
        if (out.empty()) in.Fail(key, "no reward");
        return out;
      };
      day.rewards = names("rewards", true);
      day.currencyRewards = names("currencyRewards", false);
      // Without this check the gem group would get a card whose Paid list is empty, and GetReward
      // pays nothing for that.
      if (day.isCurrencyTest && day.currencyRewards.empty())
        in.Fail("currencyRewards", "a gem card needs its gem rewards");
      days[i] = std::move(day);
    } catch (const engine::JsonError& e) {
      engine::log::Error("DailyReward: {}; day {}'s card is hidden", e.what(), i + 1);
    }
  }
  return days;
}

// ---- DRewardItem ----

void DRewardItem::OnCloned(const engine::CloneMap& map) {
  map.Remap(dayNumber);
  map.Remap(amountText);
  map.Remap(rewardIcon);
  map.Remap(selectedBg);
  map.Remap(collectedBg);
}

bool DRewardItem::GemVariant() const {
  return isCurrencyTest && !ABTestManager::CurrencyTest.IsControlGroup();
}

// Setup, GetReward and GiveDay7Reward all choose their list here, so the reward a card shows and
// the one it pays come from the same test group.
const std::vector<std::shared_ptr<RewardData>>& DRewardItem::Paid() const {
  return GemVariant() ? currencyRewardData : rewardData;
}

void DRewardItem::Setup(const DailyRewardDay& day, int index) {
  // Paid depends on isCurrencyTest and both lists, so these are assigned before anything is drawn
  // from it.
  index_ = index;
  rewardData = Uses(day.rewards);
  currencyRewardData = Uses(day.currencyRewards);
  isChest = day.isChest;
  isCurrencyTest = day.isCurrencyTest;
  gameObject().SetActive(day.valid);
  if (dayNumber) dayNumber->SetText(fmt::format("Day {}", index + 1));
  const auto& shown = Paid();
  // Amount, tint and icon come from the first reward of the list. A chest gets a blank amount and
  // its own tint and icon instead.
  if (amountText)
    amountText->SetText(isChest || shown.empty() ? std::string(" ")
                                                 : std::to_string(shown.front()->Count()));
  if (rewardIcon && !shown.empty()) {
    const RewardKind kind = shown.front()->Kind();
    rewardIcon->SetColor(isChest                     ? UIStyle::kOffer
                         : kind == RewardKind::Gems  ? UIStyle::kGem
                         : kind == RewardKind::Coins ? UIStyle::kCoin
                                                     : UIStyle::kInk);
  }
  if (rewardIcon && !shown.empty())
    rewardIcon->SetSprite(engine::ui::SpriteFactory::Default().Get(
        isChest ? std::string("ChestIcon") : shown.front()->Icon()));
}

// Reads isCollected and isCurrentDay, so Refresh must set both before calling. The frame needs
// reward and isCurrentDay together, which is why Refresh can pass true for the other cards without
// lighting them.
void DRewardItem::Init(bool reward) {
  isRewardAvailable = reward;
  if (collectedBg) collectedBg->SetActive(isCollected);
  if (selectedBg) selectedBg->SetActive(reward && isCurrentDay);
}

void DRewardItem::GetReward(bool isDouble) {
  const int multiplier = isDouble ? 2 : 1;
  // Written on every claim, also when it is 1: the same reward objects serve later rounds and
  // would otherwise keep the 2 of an earlier doubled claim.
  for (auto& r : rewardData) r->SetCountMultiplier(multiplier);
  for (auto& r : currencyRewardData) r->SetCountMultiplier(multiplier);
  const int n = index_ + 1;
  const glm::vec3 pos = PositionOf(*this);
  const auto& paid = Paid();
  if (paid.empty()) {
    engine::log::Error("DailyReward: day {} has no reward; nothing is paid", n);
    return;
  }
  // Day 7 plays the chest sequence first and credits its coins and gems from the callback. The
  // callback holds a Ref, since the card may be gone when the sequence ends. Without a reward
  // screen the credit follows at once.
  if (n == DailyReward::DAY_COUNT) {
    if (RewardScreen* screen = RewardScreen::Instance()) {
      engine::Ref<DRewardItem> self(this);
      screen->DoChestRewardSequence(ResourceItemType::DailyReward, DayId(n), paid, pos,
                                    [self, multiplier] {
                                      if (self) self->GiveDay7Reward(multiplier);
                                    });
    } else {
      GiveDay7Reward(multiplier);
    }
    return;
  }
  // Reached for days 1 to 6. A gem card sends the count of its first reward to the gem blast; the
  // other cards hand their whole list to the reward screen.
  if (GemVariant()) {
    if (UIGemBlast* blast = UIGemBlast::Instance())
      blast->DoBlast(ResourceItemType::DailyReward, DayId(n), pos, paid.front()->Count(),
                     UIGemBlast::BLAST_RADIUS);
    return;
  }
  if (RewardScreen* screen = RewardScreen::Instance())
    screen->DoChestReward(ResourceItemType::DailyReward, DayId(n), paid, pos, false);
  else
    engine::log::Error("DailyReward: no reward screen in the scenes; day {} is not paid", n);
}

void DRewardItem::GiveDay7Reward(int multiplier) {
  const glm::vec3 pos = PositionOf(*this);
  const std::string id = DayId(DailyReward::DAY_COUNT);
  // Adds up the rewards of one kind, so a chest holding coin rewards of 100 and 50 starts one
  // blast of 150 rather than two.
  auto countOf = [](const std::vector<std::shared_ptr<RewardData>>& list, RewardKind kind) {
    int sum = 0;
    for (const auto& r : list)
      if (r->Kind() == kind) sum += r->Count();
    return sum;
  };
  const auto& paid = Paid();
  // The counts already carry the multiplier of the doubled claim.
  (void)multiplier;
  const int gems = GemVariant() ? countOf(paid, RewardKind::Gems) : 0;
  const int coins = countOf(paid, RewardKind::Coins);
  if (gems > 0)
    if (UIGemBlast* blast = UIGemBlast::Instance())
      blast->DoBlast(ResourceItemType::DailyReward, id, pos, gems, UIGemBlast::BLAST_RADIUS);
  if (coins > 0)
    if (UICoinBlast* blast = UICoinBlast::Instance())
      blast->DoBlast(ResourceItemType::DailyReward, id, pos, coins, UICoinBlast::BLAST_RADIUS);
}

// ---- DailyReward ----

DailyReward* DailyReward::Build(engine::ui::RectTransform* parent,
                                const std::filesystem::path& daysFile,
                                const std::filesystem::path& rewardsDir) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  // The component sits on this holder and not on the panel below, because the panel is switched
  // off at the end of Build and the calendar must still start, check the dates and open it.
  engine::GameObject* holder = UIFactory::CreateUIObject("DailyReward", parent);
  UIStyle::Stretch(RectTransform::Of(*holder));
  auto* daily = holder->AddComponent<DailyReward>();

  engine::GameObject* screen = UIFactory::CreateUIObject("DailyRewardPanel", &holder->transform());
  RectTransform* screenRt = RectTransform::Of(*screen);
  UIStyle::Stretch(screenRt);
  engine::ui::Image* dim = UIFactory::CreateImage("Dim", screenRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Window", screenRt, {960.0f, 1320.0f});
  UIStyle::BoldText("Title", panel.root, {860.0f, 110.0f}, "Daily Reward", 76)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 560.0f});

  const std::vector<DailyRewardDay> days = LoadDailyRewardDays(daysFile, rewardsDir);
  for (int i = 0; i < DAY_COUNT; ++i) {
    // Three rows of three, two and the wide chest of day 7.
    const bool chestRow = i == DAY_COUNT - 1;
    const glm::vec2 size = chestRow ? glm::vec2{820.0f, 260.0f} : glm::vec2{260.0f, 260.0f};
    // Days 1 to 6 fill two rows of three, with columns at x -280, 0 and 280 and rows at y 360 and
    // 70; i = 4 (day 5) lands at (0, 70). Day 7 takes the full width underneath.
    const glm::vec2 at = chestRow ? glm::vec2{0.0f, -230.0f}
                                  : glm::vec2{-280.0f + 280.0f * static_cast<float>(i % 3),
                                              360.0f - 290.0f * static_cast<float>(i / 3)};
    // The highlight is made first, so it draws behind its card as a frame.
    engine::ui::Image* selected =
        UIFactory::CreateImage(fmt::format("Day{}Selected", i + 1), panel.root,
                               size + glm::vec2(20.0f), "RoundedRect", UIStyle::kGo);
    selected->SetRaycastTarget(false);
    selected->rectTransform()->SetAnchoredPosition(at);
    UIStyle::Panel card =
        UIStyle::RoundedPanel(fmt::format("Day{}", i + 1), panel.root, size, UIStyle::kBackdrop);
    RectTransform* cardRt = RectTransform::Of(card.root->gameObject());
    cardRt->SetAnchoredPosition(at);
    auto* item = card.root->gameObject().AddComponent<DRewardItem>();
    item->selectedBg = &selected->gameObject();
    item->dayNumber = UIStyle::BoldText("DayNumber", card.root, {240.0f, 60.0f}, "", 40);
    item->dayNumber->rectTransform()->SetAnchoredPosition({0.0f, size.y * 0.5f - 40.0f});
    item->rewardIcon = UIStyle::Icon("Icon", card.root, 110.0f, "Coin", UIStyle::kWhite);
    item->amountText = UIStyle::BoldText("Amount", card.root, {240.0f, 60.0f}, "", 44);
    item->amountText->rectTransform()->SetAnchoredPosition({0.0f, -size.y * 0.5f + 40.0f});
    engine::ui::Image* done = UIStyle::Icon("Collected", card.root, 120.0f, "Check", UIStyle::kGo);
    item->collectedBg = &done->gameObject();
    // The frame is a sibling of the card, not its child, so hiding the card does not hide it. It
    // starts off, and Init turns it on for a current card that can be claimed.
    selected->gameObject().SetActive(false);
    done->gameObject().SetActive(false);
    // Comes after the widgets are assigned, since Setup writes through them, and it also switches
    // off the card of an invalid day. The card is still added to the list, so that list index and
    // day stay in step.
    item->Setup(days[static_cast<size_t>(i)], i);
    daily->dailyRewardItems.emplace_back(item);
  }

  engine::ui::Button* collect =
      UIStyle::Button("CollectButton", panel.root, {380.0f, 150.0f}, "", UIStyle::kGo);
  collect->rectTransform()->SetAnchoredPosition({-210.0f, -500.0f});
  auto* label = collect->gameObject().AddComponent<DailyRewardCollectButton>();
  label->textComp = UIStyle::BoldText("Label", collect->rectTransform(), {360.0f, 140.0f},
                                      "COLLECT", 44, UIStyle::kWhite);
  engine::ui::Button* ad =
      UIStyle::Button("AdButton", panel.root, {380.0f, 150.0f}, "", UIStyle::kOffer);
  ad->rectTransform()->SetAnchoredPosition({210.0f, -500.0f});
  UIStyle::Icon("Ad", ad->rectTransform(), 70.0f, "Ad", UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({-120.0f, 0.0f});
  UIStyle::BoldText("Double", ad->rectTransform(), {240.0f, 110.0f}, "COLLECT x2", 40,
                    UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({40.0f, 0.0f});
  engine::ui::Button* close =
      UIStyle::Button("CloseButton", panel.root, {96.0f, 96.0f}, "", UIStyle::kDisabled);
  UIStyle::Place(close->rectTransform(), {1.0f, 1.0f}, {-62.0f, -62.0f});
  UIStyle::Icon("Close", close->rectTransform(), 56.0f, "Close", UIStyle::kWhite);

  daily->collectButton = collect;
  daily->adButton = ad;
  daily->closeButton = close;
  daily->mainPanel = PanelClips::AddTo(*screen, "DailyReward");
  screen->SetActive(false);
  // The listeners capture a Ref and test it, so a click that arrives after the component is
  // destroyed does nothing.
  engine::Ref<DailyReward> ref(daily);
  collect->onClick.AddListener(
      [ref] {
        if (ref) ref->OnCollectButtonClick();
      },
      daily);
  ad->onClick.AddListener(
      [ref] {
        if (ref) ref->OnAdButtonClick();
      },
      daily);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->Close();
      },
      daily);
  return daily;
}

void DailyReward::OnCloned(const engine::CloneMap& map) {
  for (auto& item : dailyRewardItems) map.Remap(item);
  map.Remap(collectButton);
  map.Remap(adButton);
  map.Remap(mainPanel);
  map.Remap(closeButton);
}

// Gives nothing for a missing store, a missing key or unreadable text. Although const, it can
// write: a date ahead of the clock is replaced in the store, so callers get a date no later than
// the clock at the time of reading.
std::optional<engine::SystemTime> DailyReward::ReadDate(std::string_view key) const {
  engine::KeyValueStore* store = Store();
  if (!store || !store->HasKey(key)) return std::nullopt;
  const std::string text = store->GetString(key);
  std::optional<engine::SystemTime> t = engine::ParseIso8601(text);
  if (!t) {
    engine::log::Error("DailyReward: stored \"{}\" is not a date (\"{}\"); read as absent", key,
                       text);
    return std::nullopt;
  }
  const engine::SystemTime now = engine::WallClock::Now();
  if (*t > now) {
    // The clock went back: count from now, so the wait stays within a day.
    engine::log::Warn("DailyReward: stored \"{}\" is after now; moved to now", key);
    store->SetString(key, engine::FormatIso8601(now));
    return now;
  }
  return t;
}

// The number counts the days claimed in this round and is also the index of the next card: 3 means
// days 1 to 3 are taken and day 4 comes next. 0 stands both for a round not yet begun and for one
// just finished with day 7; Evaluate tells them apart by the date of the last claim.
int DailyReward::StoredDay() const {
  engine::KeyValueStore* store = Store();
  const int k = store ? store->GetInt(COLLECTED_DAY_KEY, 0) : 0;
  if (k < 0 || k >= DAY_COUNT) {
    engine::log::Error("DailyReward: stored \"{}\" is {}, outside 0..6; read as 0",
                       COLLECTED_DAY_KEY, k);
    return 0;
  }
  return k;
}

// True once a full 24 hours have passed since the stored first date, not at midnight: a first
// start at 09:00 opens the calendar at 09:00 the next day.
bool DailyReward::IsSecondDay() const {
  std::optional<engine::SystemTime> first = ReadDate(FIRST_COLLECTEDTIME_KEY);
  if (!first) return false;
  return engine::WallClock::Now() - *first >= kDay;
}

// The moment from which TimeLeft counts its 24 hours: the first date while the opening wait lasts,
// then the last claim. With no claim yet it answers one day ago, which makes the wait 0 instead of
// a further day.
engine::SystemTime DailyReward::LastCollectedDate() const {
  const engine::SystemTime now = engine::WallClock::Now();
  if (!IsSecondDay()) return ReadDate(FIRST_COLLECTEDTIME_KEY).value_or(now);
  return ReadDate(COLLECTEDTIME_KEY).value_or(now - kDay);
}

DailyReward::State DailyReward::Evaluate() const {
  State s;
  std::optional<engine::SystemTime> last = ReadDate(COLLECTEDTIME_KEY);
  const int k = StoredDay();
  // Whole days since the last claim, rounded down: 23 hours give 0, 47 hours give 1 and 48 give 2.
  // So the claim for the next day stays open for 24 hours before the round is lost.
  const int64_t days =
      last ? std::chrono::duration_cast<std::chrono::hours>(engine::WallClock::Now() - *last)
                     .count() /
                 24
           : 0;
  if (!last || days >= 2) {
    s.current = 0;
    s.available = true;
    // Reported here and written by Refresh, because the button label also reaches Evaluate, once a
    // second, just to ask whether a reward is ready.
    s.resetDay = k != 0;
  } else if (days == 1) {
    s.current = k;
    s.collected = k;
    s.available = true;
  } else if (k > 0) {
    // Claimed less than 24 hours ago. The stored number already points at the next card, so the
    // current one is the card before it: after day 3, k = 3 gives current 2 and collected 3.
    s.current = k - 1;
    s.collected = k;
  } else {
    // A recent claim with number 0 means that day 7 wrapped the count round, so all the cards show
    // as collected until the next day begins a new round.
    s.collected = DAY_COUNT;
  }
  // A hidden (malformed) card is never collectable.
  if (s.available) {
    const size_t i = static_cast<size_t>(s.current);
    DRewardItem* card = i < dailyRewardItems.size() ? dailyRewardItems[i].get() : nullptr;
    if (!card || !card->gameObject().activeSelf()) s.available = false;
  }
  return s;
}

void DailyReward::Refresh() {
  const State s = Evaluate();
  if (s.resetDay)
    if (engine::KeyValueStore* store = Store()) store->SetInt(COLLECTED_DAY_KEY, 0);
  isCurrentDayCollected_ = s.current >= 0 && !s.available && s.collected > 0;
  for (size_t i = 0; i < dailyRewardItems.size(); ++i) {
    DRewardItem* card = dailyRewardItems[i].get();
    if (!card) continue;
    const int idx = static_cast<int>(i);
    // The collected cards are those before the count: with collected 3, indexes 0 to 2 (days 1 to
    // 3) are ticked.
    card->isCollected = idx < s.collected;
    card->isCurrentDay = idx == s.current;
    card->Init(card->isCurrentDay ? s.available : true);
  }
  // The pending flag matters when the panel is reopened while an ad is still unanswered: the
  // reward is available, yet both buttons must stay off.
  SetButtons(s.available && !adPending_);
}

void DailyReward::Start() {
  // Leaves before the first date is stored, so the opening wait does not begin for players in this
  // group.
  if (ABTestManager::HomeScreenTest.IsControlGroup()) {
    gameObject().SetActive(false);
    return;
  }
  engine::KeyValueStore* store = Store();
  // A missing or unreadable first date becomes now, which starts the opening wait; a valid one is
  // kept on later starts.
  if (store && !ReadDate(FIRST_COLLECTEDTIME_KEY))
    store->SetString(FIRST_COLLECTEDTIME_KEY, engine::FormatIso8601(engine::WallClock::Now()));
  if (IsSecondDay()) {
    Refresh();
    if (IsRewardAvailable()) Open();
  } else {
    SetButtons(false);
  }
}

bool DailyReward::IsRewardAvailable() const {
  // This test has to come first: with no claim stored, Evaluate by itself would offer day 1 right
  // after the first start.
  if (!IsSecondDay()) return false;
  return Evaluate().available;
}

std::chrono::seconds DailyReward::TimeLeft() const {
  // A claim 20 hours ago leaves 4 hours, or 14400 seconds. Once the 24 hours are over the
  // difference turns negative and is returned as 0.
  const auto left = LastCollectedDate() + kDay - engine::WallClock::Now();
  return std::max(std::chrono::seconds(0), std::chrono::duration_cast<std::chrono::seconds>(left));
}

int DailyReward::CurrentCard() const {
  const State s = Evaluate();
  return s.current;
}

void DailyReward::Open() {
  // During the opening wait the state is not evaluated, because it would mark day 1 as ready; the
  // cards keep the look they were built with.
  if (IsSecondDay())
    Refresh();
  else
    SetButtons(false);
  if (UIPanelAnimation* panel = mainPanel.get()) panel->Show();
}

void DailyReward::Close() {
  if (UIPanelAnimation* panel = mainPanel.get()) panel->Hide();
}

void DailyReward::SetButtons(bool on) {
  auto set = [on](engine::ui::Button* b, glm::vec4 enabled) {
    if (!b) return;
    b->SetInteractable(on);
    if (engine::ui::Image* img = b->GetComponent<engine::ui::Image>())
      img->SetColor(on ? enabled : UIStyle::kDisabled);
  };
  set(collectButton.get(), UIStyle::kGo);
  set(adButton.get(), UIStyle::kOffer);
}

void DailyReward::OnCollectButtonClick() {
  if (adPending_) {
    engine::log::Warn("DailyReward: the doubling ad is on screen; the plain collect waits");
    return;
  }
  Collect(false);
}

void DailyReward::OnAdButtonClick() {
  // Checked before the ad is shown, so that nobody watches a video for a reward that cannot be
  // claimed.
  if (adPending_ || !IsRewardAvailable()) return;
  // Both buttons stay off until the ad answers, so a plain collect cannot
  // slip in and the late answer collect a second day.
  adPending_ = true;
  SetButtons(false);
  engine::Ref<DailyReward> self(this);
  TideWrapper::ShowRewardedVideo(PlacementName(RewardedAdPlacementID::DAILY_REWARD_2X_RV),
                                 [self](TideRVResult result) {
                                   DailyReward* daily = self.get();
                                   if (!daily) return;
                                   // Cleared before the result is handled, so the button updates
                                   // that follow no longer see an ad in progress. After a failed
                                   // or cancelled ad the buttons come back if the reward can still
                                   // be claimed.
                                   daily->adPending_ = false;
                                   if (result == TideRVResult::Success) {
                                     daily->OnRewardedAd();
                                     return;
                                   }
                                   if (result == TideRVResult::NoInternet)
                                     if (NoInternetUI* popUp = NoInternetUI::Instance())
                                       popUp->ShowPanel();
                                   daily->SetButtons(daily->IsRewardAvailable());
                                 });
}

void DailyReward::OnRewardedAd() {
  Collect(true);
}

void DailyReward::Collect(bool isDouble) {
  // Tested again because the answer to an ad can arrive long after the click, when the state may
  // have changed. It also guarantees a stored date, and with it a store, from here on.
  if (!IsRewardAvailable()) {
    engine::log::Warn("DailyReward: nothing to collect now; the {} collect is refused",
                      isDouble ? "doubled" : "plain");
    return;
  }
  const State s = Evaluate();
  // Needs no bounds or null check: Evaluate reports a reward as available only when the current
  // card exists and is active.
  DRewardItem* card = dailyRewardItems[static_cast<size_t>(s.current)].get();
  engine::KeyValueStore* store = Store();
  if (store) {
    // Stored before the payout, so any check made while the reward plays already finds the day
    // taken. Claiming day 3 (current 2) stores 3; claiming day 7 (current 6) stores 7 % 7 = 0 and
    // the next round starts at day 1.
    store->SetInt(COLLECTED_DAY_KEY, (s.current + 1) % DAY_COUNT);
    store->SetString(COLLECTEDTIME_KEY, engine::FormatIso8601(engine::WallClock::Now()));
  }
  card->GetReward(isDouble);
  card->isRewardAvailable = false;
  card->isCollected = true;
  if (card->selectedBg) card->selectedBg->SetActive(false);
  if (card->collectedBg) card->collectedBg->SetActive(true);
  // Derives the cards and buttons again from the values just stored. Listeners are told last, so
  // they find the finished state.
  Refresh();
  onRewardClaimed_.Raise();
}

// ---- DailyRewardCollectButton ----

void DailyRewardCollectButton::OnCloned(const engine::CloneMap& map) {
  map.Remap(textComp);
}

std::string DailyRewardCollectButton::Label(bool available, std::chrono::seconds timeLeft,
                                            const std::string& collectText,
                                            const std::string& collectInText) {
  if (available) return collectText;
  // One second is taken off so that a full day reads 23H 59M instead of 24H 0M. The result is
  // floored at 0, and the last minute shows 0H 0M.
  const auto t = std::max(std::chrono::seconds(0), timeLeft - std::chrono::seconds(1));
  const auto h = std::chrono::duration_cast<std::chrono::hours>(t).count();
  const auto m = std::chrono::duration_cast<std::chrono::minutes>(t).count() % 60;
  return fmt::format("{}\n{}H {}M", collectInText, h, m);
}

void DailyRewardCollectButton::Refresh() {
  DailyReward* daily = DailyReward::Instance();
  // The calendar is looked up at each refresh; until it exists the label keeps its text.
  if (!daily || !textComp) return;
  textComp->SetText(
      Label(daily->IsRewardAvailable(), daily->TimeLeft(), collectText, collectInText));
}

void DailyRewardCollectButton::OnEnable() {
  // Started on each enable and stopped on disable, so one routine runs while the button is shown
  // and none while the panel is hidden.
  routine_ = StartRoutine(TextUpdate());
}

void DailyRewardCollectButton::OnDisable() {
  StopRoutine(routine_);
}

engine::Routine DailyRewardCollectButton::TextUpdate() {
  for (;;) {
    // Refreshing before the wait brings the label up to date as soon as the routine runs, instead
    // of leaving old text for the first second.
    Refresh();
    co_await engine::RealSeconds{1.0f};
  }
}

}  // namespace game
