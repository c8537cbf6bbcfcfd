/*
 * Picks the name in a single pass, keeping the first real entry as the fallback.
 */
#include "game/puzzle/SkinChoice.h"

namespace game {

std::string ChooseSkinName(const std::vector<std::optional<std::string>>& entries,
                           const std::string& equipped, bool challengeLevel) {
  const std::string* first = nullptr;
  const std::string* match = nullptr;
  for (const auto& entry : entries) {
    if (!entry) continue;
    if (!first) first = &*entry;
    // Runs on without a break, so a later duplicate replaces an earlier match.
    if (!challengeLevel && !equipped.empty() && *entry == equipped) match = &*entry;
  }
  if (match) return *match;
  return first ? *first : std::string();
}

}  // namespace game
