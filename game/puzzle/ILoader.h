#pragma once
#include "game/puzzle/LoadStatus.h"

namespace game {

// Something that loads over several frames and reports how far it got.
class ILoader {
 public:
  virtual ~ILoader() = default;
  virtual LoadStatus Status() const = 0;
  // 0 to 1.
  virtual float LoadProgress() const = 0;
  virtual void Load() = 0;
};

}  // namespace game
