/*
 * Fetches a test's text through the analytics service, writing the default when there are no
 * services.
 */
#include "game/core/ABTestString.h"

#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game {

void ABTestString::GetRemoteValue() {
  sdk::Services* services = sdk::Services::Current();
  SetValue(services ? services->analytics().GetRemoteConfigsValueAsString(Key, DefaultValue)
                    : DefaultValue);
}

}  // namespace game
