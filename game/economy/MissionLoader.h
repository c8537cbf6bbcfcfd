#pragma once
// Reads the missions of the settings' "missions" list: each entry an object
// with "kind", a unique "title", "icon", "target", "reward", "isABTest" and
// the kind's own fields. A bad entry (unknown kind or key, a title used
// twice, a target below 1, a yes/no kind's target other than 1, a negative
// reward) is reported with the file and the field, and skipped; its place in
// the list stays, so the others keep their numbers.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/economy/Mission.h"

namespace game {

class MissionLoader {
 public:
  // One element per entry; null where the entry was skipped.
  static std::vector<std::shared_ptr<Mission>> Load(const nlohmann::json& list,
                                                    const std::filesystem::path& file);
};

}  // namespace game
