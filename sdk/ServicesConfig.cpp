/*
 * Turns services.json into a ServicesConfig and lays the command-line overrides on top. Load
 * starts from the defaults and hands the root object to Read, which walks the sections with nested
 * Reader objects. A Reader writes to its output only when a value passes its check, so a bad or
 * absent key leaves the default and the rest of the file still counts. ApplyTo works on a finished
 * config, in an order that lets the specific switches win over the general one.
 */
#include "sdk/ServicesConfig.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// Reads the keys of one JSON object into a config, reporting unknown keys and
// values of the wrong kind under their full key path ("ads.mode").
class Reader {
 public:
  // Keeps references to the path and the JSON object, so both must outlive the reader. The prefix
  // is the key path so far: empty at the root, "ads" inside that section.
  Reader(const std::filesystem::path& file, const Json& object, std::string prefix)
      : file_(file),
        object_(object),
        keys_(file, object, std::move(prefix), engine::JsonReadPolicy::Warn("sdk: ")) {}

  // Unknown keys are warned about and ignored: the file is the player's own.
  void Known(std::initializer_list<std::string_view> keys) const { keys_.CheckKeys(keys); }

  void Bool(const char* key, bool& out) const {
    if (const Json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Wrong(key, "true or false");
    }
  }

  // Both limits are included. A value outside them is refused, not clamped: 4000 for
  // answerDelay.seconds, whose maximum is 3600, is logged and the default stays.
  void Number(const char* key, double& out, double min, double max) const {
    if (const Json* v = Find(key)) {
      if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max)
        out = v->get<double>();
      else
        Wrong(key, fmt::format("a number from {} to {}", min, max));
    }
  }

  // A number written with a fraction, even 2.0, is not an integer here. The range is checked in 64
  // bits before narrowing, since 4294967297 cast straight to a 32-bit int would become 1.
  void Int(const char* key, int& out, int min, int max) const {
    if (const Json* v = Find(key)) {
      if (v->is_number_integer() && v->get<int64_t>() >= min && v->get<int64_t>() <= max)
        out = v->get<int>();
      else
        Wrong(key, fmt::format("a whole number from {} to {}", min, max));
    }
  }

  void Seed(const char* key, uint64_t& out) const {
    if (const Json* v = Find(key)) {
      // Unsigned values are taken first because they can exceed the int64_t range. -1 fails both
      // tests, and so does 18446744073709551616, which the parser holds as floating point.
      if (v->is_number_unsigned())
        out = v->get<uint64_t>();
      else if (v->is_number_integer() && v->get<int64_t>() >= 0)
        out = v->get<uint64_t>();
      else
        Wrong(key, "a whole number of at least 0");
    }
  }

  void Text(const char* key, std::optional<std::string>& out) const {
    if (const Json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Wrong(key, "a text");
    }
  }

  // One of the named values.
  template <class E>
  void Choice(const char* key, E& out,
              std::initializer_list<std::pair<const char*, E>> choices) const {
    const Json* v = Find(key);
    if (!v) return;
    // Collected during the search so that a miss can list every name. A value that is not a string
    // matches nothing and ends in the same error.
    std::string names;
    for (const auto& [name, value] : choices) {
      if (v->is_string() && v->get<std::string>() == name) {
        out = value;
        return;
      }
      names += names.empty() ? "" : ", ";
      names += fmt::format("\"{}\"", name);
    }
    Wrong(key, "one of " + names);
  }

  void Mode(const char* key, ServiceMode& out) const {
    Choice(key, out,
           {{"fill", ServiceMode::Fill},
            {"fail", ServiceMode::Fail},
            {"unready", ServiceMode::Unready}});
  }

  // Calls `read` with a reader of the object under `key`.
  void Object(const char* key, const std::function<void(const Reader&)>& read) const {
    if (const Json* v = Find(key)) {
      // The nested reader lives only for this call, so the callback must not keep it. For anything
      // but an object, the callback is not run and the whole section keeps its defaults.
      if (v->is_object())
        read(Reader(file_, *v, Path(key)));
      else
        Wrong(key, "an object");
    }
  }

  void Table(const char* key, std::map<std::string, std::string>& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) {
      Wrong(key, "an object of texts");
      return;
    }
    for (auto it = v->begin(); it != v->end(); ++it) {
      // Texts are taken as they are, since dump() would put quotes round them. Numbers and
      // booleans become their JSON spelling, 5 to "5" and true to "true"; null, arrays and objects
      // are refused one by one while the other entries are kept.
      if (it->is_string())
        out[it.key()] = it->get<std::string>();
      else if (it->is_primitive() && !it->is_null())
        out[it.key()] = it->dump();
      else
        Wrong((std::string(key) + "." + it.key()).c_str(), "a text");
    }
  }

 private:
  // Null means the key is absent. A key present with the value null gives a pointer to a JSON
  // null, which the type checks refuse.
  const Json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  std::string Path(const std::string& key) const { return keys_.FieldName(key); }
  void Wrong(const std::string& key, const std::string& expected) const {
    engine::log::Error("sdk: {}: \"{}\" must be {}; using its default", file_.string(), Path(key),
                       expected);
  }

  const std::filesystem::path& file_;
  const Json& object_;
  // Names fields as "ads.mode" and warns about unknown keys.
  engine::JsonReader keys_;
};

void ReadMode(const Reader& r, ServiceConfig& out) {
  r.Known({"mode"});
  r.Mode("mode", out.mode);
}

void Read(const Reader& r, ServicesConfig& c) {
  r.Known({"seed", "offline", "answerDelay", "ads", "analytics", "secondAnalytics", "attribution",
           "social", "gamingServices", "review", "device"});
  r.Seed("seed", c.seed);
  r.Bool("offline", c.offline);
  // If both keys are set, ServicePump::Post uses the frames when they are above 0 and ignores the
  // seconds.
  r.Object("answerDelay", [&](const Reader& d) {
    d.Known({"seconds", "frames"});
    d.Number("seconds", c.answerDelay.seconds, 0.0, 3600.0);
    d.Int("frames", c.answerDelay.frames, 0, 1000000);
  });
  r.Object("ads", [&](const Reader& a) {
    a.Known({"mode", "rewardedOutcome", "showSeconds", "consent", "country"});
    a.Mode("mode", c.ads.mode);
    a.Choice("rewardedOutcome", c.ads.rewardedOutcome,
             {{"complete", RewardedOutcome::Complete},
              {"skip", RewardedOutcome::Skip},
              {"display_fail", RewardedOutcome::DisplayFail}});
    a.Number("showSeconds", c.ads.showSeconds, 0.0, 600.0);
    a.Bool("consent", c.ads.consent);
    a.Text("country", c.ads.country);
  });
  r.Object("analytics", [&](const Reader& a) {
    a.Known({"mode", "remote"});
    a.Mode("mode", c.analytics.mode);
    a.Table("remote", c.analytics.remote);
  });
  r.Object("secondAnalytics", [&](const Reader& s) { ReadMode(s, c.secondAnalytics); });
  r.Object("attribution", [&](const Reader& s) { ReadMode(s, c.attribution); });
  r.Object("social", [&](const Reader& s) { ReadMode(s, c.social); });
  r.Object("gamingServices", [&](const Reader& s) { ReadMode(s, c.gamingServices); });
  r.Object("review", [&](const Reader& s) { ReadMode(s, c.review); });
  r.Object("device", [&](const Reader& d) {
    d.Known({"country", "timeZone", "dpi", "network", "platform", "failReads"});
    d.Text("country", c.device.country);
    d.Text("timeZone", c.device.timeZone);
    // -1 lies below the accepted range, so it survives only when the key is absent or refused, and
    // the optional then stays unset. A given 0 does count as set.
    double dpi = -1.0;
    d.Number("dpi", dpi, 0.0, 10000.0);
    if (dpi >= 0.0) c.device.dpi = static_cast<float>(dpi);
    d.Choice("network", c.device.network,
             {{"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
              {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
              {"none", NetworkReachability::NotReachable}});
    d.Choice("platform", c.device.platform,
             {{"android", DevicePlatform::Android}, {"ios", DevicePlatform::IOS}});
    d.Bool("failReads", c.device.failReads);
  });
}

}  // namespace

void ServicesConfig::SetAllModes(ServiceMode mode) {
  ads.mode = mode;
  analytics.mode = mode;
  secondAnalytics.mode = mode;
  attribution.mode = mode;
  social.mode = mode;
  gamingServices.mode = mode;
  review.mode = mode;
}

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw, and a failed check counts as a missing file.
  if (!std::filesystem::exists(file, ec)) {
    engine::log::Info("sdk: no {}; the local services use their defaults", file.string());
    return {};
  }
  engine::Result<Json> parsed = engine::ReadJsonFile<Json>(file);
  if (!parsed) {
    engine::log::Error("sdk: {}; the local services use their defaults", parsed.error);
    return {};
  }
  if (!parsed.value.is_object()) {
    engine::log::Error(
        "sdk: {}: the file must hold one JSON object; the local services use their "
        "defaults",
        file.string());
    return {};
  }
  ServicesConfig config;
  Read(Reader(file, parsed.value, ""), config);
  return config;
}

void ServiceOverrides::ApplyTo(ServicesConfig& config) const {
  // Comes first so that the next two lines can lift single services out of it: neverReady with
  // only ads set to Fill leaves ads on Fill and the other services on Unready.
  if (neverReady) config.SetAllModes(ServiceMode::Unready);
  if (ads) config.ads.mode = *ads;
  if (review) config.review.mode = *review;
  // The flag can only switch offline on; false leaves the file's value.
  if (offline) config.offline = true;
  // Both places are set, as a country the file gives for ads would otherwise stay in force there.
  if (country) {
    config.device.country = *country;
    config.ads.country = *country;
  }
  // Adds to the file's remote values and replaces those with the same key.
  for (const auto& [key, value] : remote) config.analytics.remote[key] = value;
  if (seed) config.seed = *seed;
}

}  // namespace sdk
