/*
 * Requests the start of the gaming services and passes its asynchronous result to the matching
 * callback.
 */
#include "game/services/TwGamingServicesObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/IGamingServices.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {

void TwGamingServicesObject::Initialize(std::function<void()> onSuccess,
                                        std::function<void(const std::string&)> onError) {
  engine::DontDestroyOnLoad(&gameObject());
  engine::log::Info("TW--> GSV before try");
  sdk::GamingServicesOptions options;
  options.environmentName = environment;
  // The callbacks are captured by value because the answer may come after Initialize has returned.
  // The component is not captured, so the answer does not depend on it.
  sdk::Services::Get().gamingServices().InitializeAsync(
      options, [onSuccess, onError](std::optional<std::string> error) {
        // An empty optional means success; otherwise it holds the error text.
        if (!error) {
          if (onSuccess) onSuccess();
          engine::log::Info("TW--> GSV init asybc try");
          return;
        }
        engine::log::Error("TW--> GSV init fail {}", *error);
        if (onError) onError(*error);
      });
}

}  // namespace game::TidewellSDK
