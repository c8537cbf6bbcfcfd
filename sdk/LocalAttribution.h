#pragma once
// The attribution stand-in. Connect answers "connected" (fill), "failed"
// (fail, or offline) or never (unready). Impressions arriving while it is not
// connected are cached when caching is on, else dropped; a connection sends
// the cached ones.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/IAttribution.h"

namespace sdk {

class CallLog;
class ServicePump;
class IAdMediation;
struct ServicesConfig;

class LocalAttribution final : public IAttribution, public IAttributionInstance {
 public:
  LocalAttribution(const ServicesConfig& config, CallLog& log, ServicePump& pump,
                   IAdMediation& mediation)
      : config_(config), log_(log), pump_(pump), mediation_(mediation) {}

  IAttributionInstance* GetInstance(const std::string& sdkKey) override;

  void SetAppStore(AppStore store) override;
  void SetEventCachingEnabled(bool enabled) override;
  void Connect() override;
  void SubscribeToMediationImpressions() override;

  bool connected() const { return connected_; }
  int cachedEvents() const { return cached_; }

 private:
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  IAdMediation& mediation_;
  bool hasInstance_ = false;
  bool caching_ = false;
  bool connected_ = false;
  int cached_ = 0;
  std::vector<engine::Subscription> impressions_;
};

}  // namespace sdk
