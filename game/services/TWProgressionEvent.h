#pragma once
// An old progression reporter that the kit no longer uses; Tidewell's
// Notify operations replaced it. Kept so that anything still creating it is
// told so.
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace game::TidewellSDK {

class TWProgressionEvent : public engine::Component {
 public:
  bool isInited = false;
  void Init() { engine::log::Error("Delete this and uncomment code"); }
};

}  // namespace game::TidewellSDK
