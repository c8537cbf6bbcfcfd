#pragma once
// The attribution service: an instance per SDK key, told its store, caching
// events while it has no connection, connecting on start and resume, and
// reporting the ad-mediation service's impression revenue itself.
#include <string>

namespace sdk {

enum class AppStore { GooglePlay, AppleAppStore };

class IAttributionInstance {
 public:
  virtual ~IAttributionInstance() = default;
  virtual void SetAppStore(AppStore store) = 0;
  virtual void SetEventCachingEnabled(bool enabled) = 0;
  // Opens the connection and sends what was cached; the answer comes later.
  virtual void Connect() = 0;
  virtual void SubscribeToMediationImpressions() = 0;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  // The instance for `sdkKey`; null when the key is empty.
  virtual IAttributionInstance* GetInstance(const std::string& sdkKey) = 0;
};

}  // namespace sdk
