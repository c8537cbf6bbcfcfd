#pragma once
#include "game/core/ABTestBase.h"

namespace game {

// A test whose value is set in code only; the remote configuration holds texts.
class ABTestFloat final : public ABTestBase<float> {
 public:
  using ABTestBase::ABTestBase;
  void GetRemoteValue() override {}
};

}  // namespace game
