#pragma once
// The gaming-services stand-in. With "fill" the state goes to initialising at
// once and to initialised one answer delay later; with "fail" the start ends
// in an error and the core stays uninitialised; with "unready" nothing
// happens and it stays uninitialised.
#include "sdk/IGamingServices.h"

namespace sdk {

class CallLog;
class ServicePump;
struct ServicesConfig;

class LocalGamingServices final : public IGamingServices {
 public:
  LocalGamingServices(const ServicesConfig& config, CallLog& log, ServicePump& pump)
      : config_(config), log_(log), pump_(pump) {}

  void InitializeAsync(const GamingServicesOptions& options,
                       std::function<void(std::optional<std::string> error)> done) override;
  GamingServicesState State() const override { return state_; }

 private:
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  GamingServicesState state_ = GamingServicesState::Uninitialized;
};

}  // namespace sdk
