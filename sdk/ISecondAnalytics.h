#pragma once
// The second analytics service: a dependency check at start, consent
// settings, collection switch and named events with parameters.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

enum class ConsentType { AnalyticsStorage, AdStorage, AdPersonalization, AdUserData };
enum class ConsentStatus { Granted, Denied };
std::string_view ToString(ConsentType type);
std::string_view ToString(ConsentStatus status);

struct EventParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class ISecondAnalytics {
 public:
  virtual ~ISecondAnalytics() = default;
  // The answer comes later, on the main thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  // Obtains the default app instance; false when the service cannot give one.
  virtual bool GetDefaultApp() = 0;
  virtual bool HasDefaultApp() const = 0;
  virtual void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};

}  // namespace sdk
