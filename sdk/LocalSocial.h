#pragma once
// The social stand-in: Init completes and initialises (fill), completes
// without initialising (fail) or never completes (unready).
#include <functional>

#include "sdk/ISocial.h"

namespace sdk {

class CallLog;
class ServicePump;
struct ServicesConfig;

class LocalSocial final : public ISocial {
 public:
  LocalSocial(const ServicesConfig& config, CallLog& log, ServicePump& pump)
      : config_(config), log_(log), pump_(pump) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete,
            std::function<void(bool isGameShown)> onHideGame) override;
  void ActivateApp() override;

  // The SDK's own interface opening over the game (shown = true) or closing.
  void SetOverlayShown(bool shown);

 private:
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  bool initialized_ = false;
  std::function<void(bool)> onHideGame_;
};

}  // namespace sdk
