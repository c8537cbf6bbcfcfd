#pragma once
#include "game/core/ABTestBase.h"

namespace game {

// A test whose value is set in code only; the remote configuration holds texts.
class ABTestBool final : public ABTestBase<bool> {
 public:
  using ABTestBase::ABTestBase;
  void GetRemoteValue() override {}
};

}  // namespace game
