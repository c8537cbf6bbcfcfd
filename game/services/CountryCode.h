#pragma once
// The country rule: where the attribution service is not started. The
// device's country and time zone are read once per run; the rule is asked
// on every call, logs its inputs and stores its answer.
#include <optional>
#include <string>

namespace game::TidewellSDK {

class CountryCode {
 public:
  CountryCode() = delete;

  // The rule's last answer, 1 (no attribution) or 0; nothing reads it back.
  static constexpr const char* kRuleKey = "TwNoAttributionCountry";

  static std::string GetCountryCode();
  static std::string GetTimeZone();
  // Device reads: "US" when the country cannot be read, the runtime's own
  // time zone when the platform's cannot.
  static std::string GetCountryCodeAndroid();
  static std::string GetTimeZoneAndroid();
  static std::string RetrieveCountryCode();
  static std::string RetrieveTimeZone();

  static bool IsNoAttributionCountry(const std::string& countryCode);
  static bool IsNoAttributionTimeZone(const std::string& timeZone);
  static bool IsInNoAttributionCountries();

  static void ResetCache();
};

}  // namespace game::TidewellSDK
