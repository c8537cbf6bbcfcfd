/*
 * Declares the local version of ISecondAnalytics, which works on the run's shared config, call log
 * and pump and keeps only three flags of its own, all false at first.
 */
#pragma once
// The second analytics stand-in: its dependency check answers "available"
// (fill), "unavailable" (fail) or never (unready).
#include "sdk/ISecondAnalytics.h"

namespace sdk {

class CallLog;
class ServicePump;
struct ServicesConfig;

class LocalSecondAnalytics final : public ISecondAnalytics {
 public:
  LocalSecondAnalytics(const ServicesConfig& config, CallLog& log, ServicePump& pump)
      : config_(config), log_(log), pump_(pump) {}

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  bool GetDefaultApp() override;
  bool HasDefaultApp() const override { return hasApp_; }
  void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;

  bool collectionEnabled() const { return collection_; }

 private:
  // These three refer to objects owned elsewhere, so a mode changed later in the config is visible
  // here, and the owner must outlive this object.
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  bool available_ = false;
  bool hasApp_ = false;
  bool collection_ = false;
};

}  // namespace sdk
