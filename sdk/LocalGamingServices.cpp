/*
 * Plays the start of a gaming-services core as a small state machine: InitializeAsync logs the
 * call, moves the state and posts the outcome, which reaches the caller through done.
 */
#include "sdk/LocalGamingServices.h"

#include "sdk/CallLog.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "gamingServices";

}  // namespace

std::string_view ToString(GamingServicesState state) {
  switch (state) {
    case GamingServicesState::Uninitialized:
      return "uninitialized";
    case GamingServicesState::Initializing:
      return "initializing";
    case GamingServicesState::Initialized:
      return "initialized";
  }
  return "uninitialized";
}

void LocalGamingServices::InitializeAsync(
    const GamingServicesOptions& options,
    std::function<void(std::optional<std::string> error)> done) {
  log_.Call(kService, "initialize", {{"environment", options.environmentName}});
  const ServiceMode mode = config_.gamingServices.mode;
  // Calls dropped here are logged, but their done is never called.
  if (mode == ServiceMode::Unready || state_ != GamingServicesState::Uninitialized) return;
  // Set before posting, so a second call during the delay stops at the test above. A failing start
  // leaves the state alone, and so can be tried again.
  if (mode == ServiceMode::Fill) state_ = GamingServicesState::Initializing;
  // The mode is captured by value: a config change during the delay does not affect this start.
  pump_.Post(config_.answerDelay, [this, mode, done] {
    if (mode == ServiceMode::Fail) {
      std::string error = "the gaming-services core refused to start";
      log_.Event(kService, "initializeFailed", {{"error", error}});
      if (done) done(error);
      return;
    }
    // Changed before done runs, so the callback already sees the initialised state.
    state_ = GamingServicesState::Initialized;
    log_.Event(kService, "initialized");
    if (done) done(std::nullopt);
  });
}

}  // namespace sdk
