/*
 * Turns the settings' JSON list into missions, one result slot per entry in list order. Load makes
 * each object by its kind, fills it key by key, then tests it as a whole; the first problem found
 * in an entry ends its turn. Fields that belong to one kind are found through OwnField, so a new
 * kind with settings of its own needs a branch there, or its keys count as unknown.
 */
#include "game/economy/MissionLoader.h"

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/economy/MissionKinds.h"

namespace game {
namespace {

// A kind's own whole-number field by its settings key, with its least value.
struct OwnInt {
  // Points into the mission given to OwnField, so it is valid while that mission lives; null means
  // the kind has no such key.
  int* field = nullptr;
  int least = 1;
};
OwnInt OwnField(Mission& m, const std::string& key) {
  // The least value 0 is allowed here: it asks for a level without a single bump.
  if (auto* k = dynamic_cast<FinishLevelWithinBumpMission*>(&m))
    if (key == "bumpThreshold") return {&k->bumpThreshold, 0};
  if (auto* k = dynamic_cast<CompleteLevelInTimeMission*>(&m))
    if (key == "targetTimeInSeconds") return {&k->targetTimeInSeconds, 1};
  if (auto* k = dynamic_cast<ReleaseWormsInSecondsMission*>(&m)) {
    if (key == "targetTimeInSeconds") return {&k->targetTimeInSeconds, 1};
    if (key == "wormCount") return {&k->wormCount, 1};
  }
  return {};
}

// The index counts from 0: the third entry's target reads "missions/2/target".
std::string Where(size_t i, const char* field) {
  return "missions/" + std::to_string(i) + "/" + field;
}

}  // namespace

std::vector<std::shared_ptr<Mission>> MissionLoader::Load(const nlohmann::json& list,
                                                          const std::filesystem::path& file) {
  std::vector<std::shared_ptr<Mission>> out;
  if (!list.is_array()) return out;
  std::set<std::string> titles;
  const std::string name = file.string();
  // Pushes one null, so the caller must leave the entry right after, or the later slots shift.
  auto skip = [&](size_t i, const char* field, const std::string& problem) {
    engine::log::Error("{}: {}: {}; the mission is skipped", name, Where(i, field), problem);
    out.push_back(nullptr);
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    if (!e.is_object()) {
      skip(i, "", "expected an object");
      continue;
    }
    const auto kind = e.find("kind");
    if (kind == e.end() || !kind->is_string()) {
      skip(i, "kind", "missing or not a text");
      continue;
    }
    std::shared_ptr<Mission> m = MakeMission(kind->get<std::string>());
    if (!m) {
      skip(i, "kind", "unknown kind \"" + kind->get<std::string>() + "\"");
      continue;
    }
    std::string problem;
    for (const auto& [key, value] : e.items()) {
      if (key == "kind") continue;
      if (key == "title" && value.is_string()) {
        m->title = value.get<std::string>();
      } else if (key == "icon" && value.is_string()) {
        m->icon = value.get<std::string>();
      } else if (key == "target" && value.is_number_integer()) {
        m->completionTarget = value.get<int>();
      } else if (key == "reward" && value.is_number_integer()) {
        m->rewardAmount = value.get<int>();
      } else if (key == "isABTest" && value.is_boolean()) {
        m->isABTest = value.get<bool>();
      } else if (const OwnInt own = OwnField(*m, key); own.field) {
        // The range is tested on 64 bits before narrowing, so 3000000000 is refused instead of
        // turning into some other int.
        if (!value.is_number_integer())
          problem = "wrong type";
        else if (value.get<int64_t>() < own.least || value.get<int64_t>() > INT_MAX)
          problem = "below " + std::to_string(own.least) + " or too large";
        else
          *own.field = value.get<int>();
      } else if (key == "title" || key == "icon" || key == "target" || key == "reward" ||
                 key == "isABTest") {
        // A shared key gets here when its value has the wrong type, since the branches above test
        // both.
        problem = "wrong type";
      } else {
        problem = "unknown key \"" + key + "\"";
      }
      if (!problem.empty()) {
        skip(i, key.c_str(), problem);
        // Leaves the key loop only; the test after it moves on to the next entry.
        break;
      }
    }
    if (!problem.empty()) continue;
    if (m->title.empty()) {
      skip(i, "title", "missing");
      continue;
    }
    // insert reports false for a title already in the set. An entry turned down further on, say
    // for a target of 0, still keeps its title taken.
    if (!titles.insert(m->title).second) {
      skip(i, "title", "\"" + m->title + "\" is used by an earlier mission (their keys collide)");
      continue;
    }
    if (m->completionTarget < 1) {
      skip(i, "target", "below 1");
      continue;
    }
    // A yes/no kind is finished at progress 1.
    if (m->IsYesNo() && m->completionTarget != 1) {
      skip(i, "target", "must be 1 for a yes/no kind");
      continue;
    }
    if (m->rewardAmount < 0) {
      skip(i, "reward", "below 0");
      continue;
    }
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace game
