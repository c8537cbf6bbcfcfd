#pragma once
// One tier of ranks (three ranks each): its name, shown on screen, and the
// picture drawn for it.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace game {

class RankDataSO {
 public:
  std::string name;
  // A sprite of the shared atlas.
  std::string sprite;
  // The badge's tint (the badges are white shapes).
  glm::vec4 color{1.0f};

  const std::string& Name() const { return name; }
  const std::string& Sprite() const { return sprite; }
  float Reward() const { return 5.0f; }

  // The game's own tiers, lowest first.
  static const std::vector<RankDataSO>& DefaultTiers();
};

}  // namespace game
