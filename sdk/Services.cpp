#include "sdk/Services.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/LocalAdMediation.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalAttribution.h"
#include "sdk/LocalDeviceInfo.h"
#include "sdk/LocalGamingServices.h"
#include "sdk/LocalReview.h"
#include "sdk/LocalSecondAnalytics.h"
#include "sdk/LocalSocial.h"

namespace sdk {

Services::Services(ServicesConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      device_(std::make_unique<LocalDeviceInfo>(config_, calls_)),
      ads_(std::make_unique<LocalAdMediation>(config_, calls_, pump_, random_, *device_)),
      analytics_(std::make_unique<LocalAnalytics>(config_, calls_, pump_, *ads_)),
      secondAnalytics_(std::make_unique<LocalSecondAnalytics>(config_, calls_, pump_)),
      attribution_(std::make_unique<LocalAttribution>(config_, calls_, pump_, *ads_)),
      social_(std::make_unique<LocalSocial>(config_, calls_, pump_)),
      gamingServices_(std::make_unique<LocalGamingServices>(config_, calls_, pump_)),
      review_(std::make_unique<LocalReview>(config_, calls_, pump_)) {}

Services::~Services() {
  // Answers still queued would reach services that are going away.
  pump_.Clear();
  calls_.Flush();
}

Services& Services::Install(engine::Engine& engine, ServicesConfig config,
                            const std::filesystem::path& logFile) {
  if (engine.GetModule<Services>()) engine.RemoveModule<Services>();
  Services& services = engine.AddModule<Services>(std::move(config));
  if (!logFile.empty()) services.calls_.OpenFile(logFile);
  return services;
}

Services& Services::Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                            const ServiceOverrides& overrides) {
  ServicesConfig config;
  std::filesystem::path logFile;
  // An empty dataDir keeps the built-in defaults and opens no log file; the overrides still apply.
  if (!dataDir.empty()) {
    config = ServicesConfig::Load(dataDir / ServicesConfig::kFileName);
    logFile = dataDir / ServicesConfig::kLogFileName;
  }
  // Applied after the file, so a flag wins over the same setting in services.json.
  overrides.ApplyTo(config);
  return Install(engine, std::move(config), logFile);
}

// Null both without an engine and with an engine that has no Services.
Services* Services::Current() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->GetModule<Services>() : nullptr;
}

Services& Services::Get() {
  if (Services* s = Current()) return *s;
  engine::log::Warn("sdk: no services installed; starting the local stand-ins with their defaults");
  return engine::Engine::Current().AddModule<Services>();
}

IAdMediation& Services::ads() {
  return *ads_;
}
IAnalytics& Services::analytics() {
  return *analytics_;
}
ISecondAnalytics& Services::secondAnalytics() {
  return *secondAnalytics_;
}
IAttribution& Services::attribution() {
  return *attribution_;
}
IReview& Services::review() {
  return *review_;
}

ISocial& Services::social() {
  return *social_;
}
IGamingServices& Services::gamingServices() {
  return *gamingServices_;
}
IDeviceInfo& Services::device() {
  return *device_;
}

void Services::OnEarlyUpdate() {
  pump_.Deliver(engine::Time::realtimeSinceStartup(), engine::Time::frameCount());
}

void Services::OnFrameEnd() {
  calls_.Flush();
}
void Services::OnQuit() {
  calls_.Flush();
}
// Clearing the pump drops the answers still waiting; their callbacks never run.
void Services::OnDetach() {
  pump_.Clear();
  calls_.Flush();
}

}  // namespace sdk
