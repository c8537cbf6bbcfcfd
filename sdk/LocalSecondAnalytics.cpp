/*
 * Logs the calls of a second analytics service and plays its start-up check. The order matters:
 * CheckAndFixDependenciesAsync must have been answered with Available before GetDefaultApp can
 * succeed, because the answer sets available_ and GetDefaultApp only copies it. Consent,
 * collection and event calls are logged whatever the outcome of that check.
 */
#include "sdk/LocalSecondAnalytics.h"

#include "sdk/CallLog.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "secondAnalytics";

}  // namespace

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value without a case above, which is then reported as unavailable, not as
  // available.
  return "UnavailableOther";
}

std::string_view ToString(ConsentType type) {
  switch (type) {
    case ConsentType::AnalyticsStorage:
      return "analytics_storage";
    case ConsentType::AdStorage:
      return "ad_storage";
    case ConsentType::AdPersonalization:
      return "ad_personalization";
    case ConsentType::AdUserData:
      return "ad_user_data";
  }
  return "analytics_storage";
}

std::string_view ToString(ConsentStatus status) {
  return status == ConsentStatus::Granted ? "granted" : "denied";
}

void LocalSecondAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
  log_.Call(kService, "checkAndFixDependencies");
  if (config_.secondAnalytics.mode == ServiceMode::Unready) return;
  pump_.Post(config_.answerDelay, [this, done] {
    // The mode is read when the answer is due; anything but Fail at that point counts as
    // available.
    DependencyStatus status = config_.secondAnalytics.mode == ServiceMode::Fail
                                  ? DependencyStatus::UnavailableOther
                                  : DependencyStatus::Available;
    // Stored before done runs, so the callback can call GetDefaultApp at once and get true.
    available_ = status == DependencyStatus::Available;
    log_.Event(kService, "dependencies", {{"status", ToString(status)}});
    if (done) done(status);
  });
}

bool LocalSecondAnalytics::GetDefaultApp() {
  log_.Call(kService, "getDefaultApp");
  // Taken afresh on each call: false before the check is answered, and true on a later call once
  // it has succeeded.
  hasApp_ = available_;
  return hasApp_;
}

void LocalSecondAnalytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
  // Starting from an explicit object makes an empty map log as {} and not as null.
  nlohmann::ordered_json args = nlohmann::ordered_json::object();
  // The map iterates in ConsentType order and ordered_json keeps insertion order, so entries do
  // not depend on how the caller filled the map.
  for (const auto& [type, status] : consent) args[std::string(ToString(type))] = ToString(status);
  log_.Call(kService, "setConsent", std::move(args));
}

void LocalSecondAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  log_.Call(kService, "setAnalyticsCollectionEnabled", {{"enabled", enabled}});
  collection_ = enabled;
}

void LocalSecondAnalytics::LogEvent(const std::string& name,
                                    const std::vector<EventParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    // Text and numbers keep their own JSON types. A value that is not a string must hold a double,
    // or std::get throws. If a name occurs twice, the later value replaces the earlier one.
    if (const auto* text = std::get_if<std::string>(&p.value))
      params[p.name] = *text;
    else
      params[p.name] = std::get<double>(p.value);
  }
  log_.Call(kService, "logEvent", {{"name", name}, {"parameters", std::move(params)}});
}

}  // namespace sdk
