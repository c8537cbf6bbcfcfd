/*
 * Decides from the device's country and time zone whether the attribution service is to be left
 * out. The Get methods read each value once and keep it in the game context, while the Retrieve
 * methods ask the device every time. IsInNoAttributionCountries combines both checks, logs the
 * outcome and stores it as 1 or 0.
 */
#include "game/services/CountryCode.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

constexpr std::array<std::string_view, 1> kCountries = {"BR"};
constexpr std::array<std::string_view, 6> kTimeZones = {"America/Rio_Branco", "America/Manaus",
                                                        "America/Cuiaba",     "America/Sao_Paulo",
                                                        "America/Fortaleza",  "America/Noronha"};

// The device's country and time zone, read once per run.
struct DeviceCache {
  // Empty means not read yet. A fallback value is cached like a real one, so a failed read is not
  // repeated until ResetCache.
  std::optional<std::string> cachedCountryCode;
  std::optional<std::string> cachedTimeZone;
};

DeviceCache& Cache() {
  // The cache lives in the current game context, not in a static, so it is tied to that context.
  return GameContext::Current().Slot<DeviceCache>();
}

}  // namespace

std::string CountryCode::GetCountryCode() {
  if (!Cache().cachedCountryCode) Cache().cachedCountryCode = GetCountryCodeAndroid();
  return *Cache().cachedCountryCode;
}

std::string CountryCode::GetTimeZone() {
  if (!Cache().cachedTimeZone) Cache().cachedTimeZone = GetTimeZoneAndroid();
  return *Cache().cachedTimeZone;
}

std::string CountryCode::GetCountryCodeAndroid() {
  engine::Result<std::string> country = sdk::Services::Get().device().CountryCode();
  if (!country) {
    engine::log::Error("Error retrieving Android country code: {}", country.error);
    // "US" is not in the country list, so after a failed read the time zone alone decides.
    return "US";
  }
  return country.value;
}

std::string CountryCode::GetTimeZoneAndroid() {
  sdk::IDeviceInfo& device = sdk::Services::Get().device();
  engine::Result<std::string> zone = device.TimeZoneId();
  if (!zone) {
    engine::log::Error("Error retrieving Android time zone: {}", zone.error);
    // The runtime's own zone id stands in, so the zone check still has a value to compare.
    return device.RuntimeTimeZoneId();
  }
  return zone.value;
}

std::string CountryCode::RetrieveCountryCode() {
  return GetCountryCodeAndroid();
}
std::string CountryCode::RetrieveTimeZone() {
  return GetTimeZoneAndroid();
}

bool CountryCode::IsNoAttributionCountry(const std::string& countryCode) {
  // Whole, case-sensitive match: "BR" is found, "br" is not.
  return std::find(kCountries.begin(), kCountries.end(), countryCode) != kCountries.end();
}

bool CountryCode::IsNoAttributionTimeZone(const std::string& timeZone) {
  return std::find(kTimeZones.begin(), kTimeZones.end(), timeZone) != kTimeZones.end();
}

bool CountryCode::IsInNoAttributionCountries() {
  const std::string code = GetCountryCode();
  const std::string zone = GetTimeZone();
  const bool inCountry = IsNoAttributionCountry(code);
  const bool inZone = IsNoAttributionTimeZone(zone);
  engine::log::Info("Country {}", code);
  engine::log::Info("Country Time Zone {}", zone);
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // One match is enough: country "US" with zone "America/Manaus" gives true and stores 1.
  if (inCountry || inZone) {
    engine::log::Info("TW--> No-attribution country: true; the attribution service is not started");
    if (store) store->SetInt(kRuleKey, 1);
    return true;
  }
  engine::log::Info("TW--> No-attribution country: false; the attribution service will be used");
  // Written on this path too, so a 1 left by an earlier run does not linger.
  if (store) store->SetInt(kRuleKey, 0);
  return false;
}

// The next Get call reads the device again; the stored rule value is left as it is.
void CountryCode::ResetCache() {
  Cache().cachedCountryCode.reset();
  Cache().cachedTimeZone.reset();
}

}  // namespace game::TidewellSDK
