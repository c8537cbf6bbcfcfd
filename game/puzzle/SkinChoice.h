#pragma once
// Which entry of the worm-skin tab a level wears: the last entry whose name
// equals the equipped name ("worm_skin_"), entry 0 when none does or the name
// is empty, and always entry 0 in a challenge level. Empty places (null or
// unreadable entries) are never chosen; "entry 0" is the first real one.
#include <optional>
#include <string>
#include <vector>

namespace game {

// The chosen name, or "" when the tab has no real entry.
std::string ChooseSkinName(const std::vector<std::optional<std::string>>& entries,
                           const std::string& equipped, bool challengeLevel);

}  // namespace game
