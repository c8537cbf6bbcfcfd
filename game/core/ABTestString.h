#pragma once
#include <string>

#include "game/core/ABTestBase.h"

namespace game {

// The kind of test the game uses: its value can come from the remote
// configuration. Comparison is exact (case-sensitive).
class ABTestString final : public ABTestBase<std::string> {
 public:
  using ABTestBase::ABTestBase;
  // The remote configuration's text for Key, or DefaultValue when it has none.
  void GetRemoteValue() override;
};

}  // namespace game
