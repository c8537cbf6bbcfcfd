#pragma once
// A text authored with a sample number ("Level 12") that shows the player
// level in its place when it starts.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LevelText : public engine::Component {
 public:
  void Start() override;

  // Every run of decimal digits replaced by `number` ("1-2", 5 gives "5-5").
  static std::string ChangeNumberInString(const std::string& text, int number);
};

}  // namespace game
