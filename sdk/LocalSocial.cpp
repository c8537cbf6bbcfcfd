/*
 * Logs calls and answers Init through the pump, while overlay changes go straight to the stored
 * callback.
 */
#include "sdk/LocalSocial.h"

#include "sdk/CallLog.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "social";

}  // namespace

void LocalSocial::Init(std::function<void()> onInitComplete,
                       std::function<void(bool isGameShown)> onHideGame) {
  log_.Call(kService, "init");
  // An empty callback leaves the one from an earlier Init in place.
  if (onHideGame) onHideGame_ = std::move(onHideGame);
  if (config_.social.mode == ServiceMode::Unready) return;
  pump_.Post(config_.answerDelay, [this, onInitComplete] {
    // The mode is read again at delivery. Nothing here resets the flag, so a later Init under Fail
    // still reports true.
    if (config_.social.mode == ServiceMode::Fill) initialized_ = true;
    log_.Event(kService, "initComplete", {{"initialized", initialized_}});
    if (onInitComplete) onInitComplete();
  });
}

void LocalSocial::ActivateApp() {
  log_.Call(kService, "activateApp");
}

void LocalSocial::SetOverlayShown(bool shown) {
  log_.Event(kService, shown ? "overlayShown" : "overlayHidden");
  // The callback takes whether the game is shown, so an overlay opening passes false.
  if (onHideGame_) onHideGame_(!shown);
}

}  // namespace sdk
