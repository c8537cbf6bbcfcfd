/*
 * Reads the tier list from JSON into LeagueConfig values and pays out the rewards they hold. Load
 * checks each field as it reads; a failed check throws, and the one catch at the end turns that
 * into a failed Result, so a caller gets the whole list or an error. The reward objects are shared
 * between copies of a tier, and later add to a stored stock or to the coin wallet.
 */
#include "game/leagues/LeagueConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/CoinManager.h"
#include "game/leagues/LeagueArt.h"

namespace game {
namespace {

constexpr int kFormat = 1;

void ReadColor(const engine::JsonReader& in, std::string_view key, float out[3]) {
  if (!in.Has(key)) in.Fail(key, "is missing");
  glm::vec3 c = in.Vec3(key, {});
  for (int i = 0; i < 3; ++i) {
    if (c[i] < 0.f || c[i] > 1.f) in.Fail(key, "holds a channel outside 0..1");
    out[i] = c[i];
  }
}

// An unknown kind ends in Fail, which throws, so no null reward comes back. Coins carry the id of
// their own tier: tier 2 pays under "league_002".
std::shared_ptr<LeagueReward> MakeReward(const engine::JsonReader& in, int tier) {
  const std::string kind = in.String("kind");
  if (kind == "hint") return std::make_shared<LeagueHintReward>();
  if (kind == "pickUp") return std::make_shared<LeagueWormPickReward>();
  if (kind == "coins") {
    auto r = std::make_shared<LeagueCoinReward>();
    r->sourceId = LeagueConfig::CoinSourceId(tier);
    return r;
  }
  in.Fail("kind", fmt::format("unknown reward kind '{}' (hint, pickUp, coins)", kind));
}

}  // namespace

void LeaguePowerUpStockReward::GrantReward(int amount) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return;
  // An unset key counts as a stock of 1, so granting 2 to a player with nothing stored writes 3.
  store->SetInt(PrefKey(), store->GetInt(PrefKey(), 1) + amount);
}

void LeagueCoinReward::GrantReward(int amount) {
  // A payer replaces the wallet credit entirely; the return keeps the same coins from being added
  // twice.
  if (payer) {
    payer(amount, sourceId);
    return;
  }
  if (CoinManager* coins = CoinManager::Instance())
    coins->AddCoin(amount, ResourceItemType::Rank, sourceId);
  else
    engine::log::Warn("LEAGUE_MANAGER::: no coin wallet for {} coins of {}", amount, sourceId);
}

std::string LeagueConfig::CoinSourceId(int index) {
  // Padded to three digits: 7 gives "league_007", while 1000 keeps its four.
  return fmt::format("league_{:03}", index);
}

engine::Result<std::vector<LeagueConfig>> LeagueConfig::Load(const std::filesystem::path& file) {
  using R = engine::Result<std::vector<LeagueConfig>>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected an object");
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"format", "tiers"});
    if (in.Int("format") != kFormat) in.Fail("format", fmt::format("expected {}", kFormat));
    const nlohmann::json& list = in.Array("tiers");
    if (list.empty()) in.Fail("tiers", "is empty");
    std::vector<LeagueConfig> tiers;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = fmt::format("tiers[{}]", i);
      if (!list[i].is_object()) in.Fail(where, "is not an object");
      engine::JsonReader t(file, list[i], where);
      t.RejectUnknownKeys(
          {"name", "mainColor", "secondaryColor", "trophy", "rankRewards", "rewards"});
      LeagueConfig c;
      c.name = t.String("name");
      if (c.name.empty()) t.Fail("name", "is empty");
      ReadColor(t, "mainColor", c.mainColor);
      ReadColor(t, "secondaryColor", c.secondaryColor);
      c.trophy = t.String("trophy");
      if (!league_art::IsTrophyKind(c.trophy))
        t.Fail("trophy", fmt::format("'{}' is no trophy", c.trophy));
      const nlohmann::json& ranks = t.Array("rankRewards");
      // The struct starts with three default numbers, dropped here so that even an empty list in
      // the file stands as written.
      c.rankRewards.clear();
      for (size_t k = 0; k < ranks.size(); ++k) {
        // Compared as int64_t so that a number too large for int is rejected; within these limits
        // the later get<int> is exact.
        if (!ranks[k].is_number_integer() || ranks[k].get<int64_t>() < 0 ||
            ranks[k].get<int64_t>() > 1000000)
          t.Fail(fmt::format("rankRewards[{}]", k), "is not a count from 0 to 1000000");
        c.rankRewards.push_back(ranks[k].get<int>());
      }
      const nlohmann::json& rewards = t.Array("rewards");
      for (size_t k = 0; k < rewards.size(); ++k) {
        // Errors name the full place, such as "tiers[2]/rewards[0]".
        const std::string rw = fmt::format("{}/rewards[{}]", where, k);
        if (!rewards[k].is_object()) in.Fail(rw, "is not an object");
        engine::JsonReader r(file, rewards[k], rw);
        r.RejectUnknownKeys({"kind", "count", "icon"});
        LeagueRewardData d;
        d.reward = MakeReward(r, static_cast<int>(i));
        d.reward->icon = r.String("icon");
        d.count = r.Int("count");
        if (d.count < 1) r.Fail("count", "is below 1");
        c.rewards.push_back(std::move(d));
      }
      tiers.push_back(std::move(c));
    }
    return R::Success(std::move(tiers));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
