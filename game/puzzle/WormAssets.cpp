/*
 * Supplies worm skins, palettes, named colours and tunings from three JSON files, with a built-in
 * set behind them. Shared() loads the set on first use into a slot of the current GameContext;
 * LoadShared and SetShared replace it. Load starts from the built-in set and swaps in each file's
 * part only when that whole file is valid, the loaders returning a failure with the path and field
 * at fault. The lookups then turn the names in skins and levels into data or materials, most of
 * them with a fallback, so an unknown palette or tuning name still gives a usable value.
 */
#include "game/puzzle/WormAssets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/storage/JsonReader.h"
#include "game/core/AssetsRoot.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Must name an entry of DefaultPalettes(): Palette() fetches it there with at(), which throws on a
// missing key. A palettes file without it is refused.
constexpr const char* kDefaultPalette = "candy";
constexpr const char* kDefaultTuning = "default";
// The error text in ReadRoot spells this number out, so the two have to change together.
constexpr int kFormat = 1;

// The run's worm looks, loaded on first use.
struct SharedAssets {
  // Empty means not loaded yet, which is what makes Shared() load.
  std::optional<WormAssets> assets;
};

std::optional<WormAssets>& SharedSlot() {
  return GameContext::Current().Slot<SharedAssets>().assets;
}

// The parse result is ignored, so this is meant for the literals in this file; text from outside
// goes through ReadColor or ResolveColor, which report failure.
glm::vec4 Hex(const char* text) {
  glm::vec4 c{1.0f};
  engine::ParseHexColor(text, &c);
  return c;
}

// Sizes differ (candy has eight colours, the others six), so an index into a palette has to be
// bounded by that palette's own size.
std::map<std::string, std::vector<glm::vec4>> DefaultPalettes() {
  // Bright, saturated, and far enough apart that neighbours never look alike.
  return {
      {"candy",
       {Hex("#ff4d6d"), Hex("#ffa62b"), Hex("#ffd93d"), Hex("#4cd964"), Hex("#2bb6f5"),
        Hex("#7a5cff"), Hex("#ff5fcf"), Hex("#1fd6b8")}},
      {"sunset",
       {Hex("#ff5e57"), Hex("#ff9f1c"), Hex("#ffd23f"), Hex("#ee4266"), Hex("#ff7eb6"),
        Hex("#f9844a")}},
      {"ocean",
       {Hex("#00b4d8"), Hex("#3a86ff"), Hex("#06d6a0"), Hex("#8338ec"), Hex("#48cae4"),
        Hex("#4361ee")}},
      {"forest",
       {Hex("#38b000"), Hex("#70e000"), Hex("#ccdb00"), Hex("#ff9f1c"), Hex("#2ec4b6"),
        Hex("#5fd068")}},
      {"lava",
       {Hex("#ff4e00"), Hex("#ec9f05"), Hex("#d00000"), Hex("#ffba08"), Hex("#e85d04"),
        Hex("#f48c06")}},
      {"sherbet",
       {Hex("#ff6f91"), Hex("#ff9671"), Hex("#ffc75f"), Hex("#f9f871"), Hex("#67d5b5"),
        Hex("#845ec2")}},
      {"neon",
       {Hex("#39ff14"), Hex("#ff073a"), Hex("#0ff0fc"), Hex("#fe019a"), Hex("#fffb00"),
        Hex("#bc13fe")}},
      {"berry",
       {Hex("#c9184a"), Hex("#ff4d6d"), Hex("#7b2cbf"), Hex("#9d4edd"), Hex("#f72585"),
        Hex("#b5179e")}},
  };
}

// Keys are lower case because ResolveColor lowers the text before it compares.
std::map<std::string, glm::vec4> DefaultNamedColors() {
  return {{"red", Hex("#ff3b4f")},   {"orange", Hex("#ff9a2e")}, {"yellow", Hex("#ffd83b")},
          {"green", Hex("#46d45e")}, {"blue", Hex("#3a8dff")},   {"purple", Hex("#9b5cff")},
          {"pink", Hex("#ff5fc8")},  {"cyan", Hex("#2fd8e0")},   {"white", Hex("#f4f4f8")},
          {"black", Hex("#2b2b36")}, {"brown", Hex("#b0703c")},  {"gold", Hex("#ffc83d")},
          {"teal", Hex("#14b8a6")}};
}

// Both entries hold WormData's own default values, so without a tuning file a misclick behaves
// under the same numbers as a normal tap.
std::map<std::string, WormData> DefaultTunings() {
  WormData misclick;
  return {{"default", WormData{}}, {"misclick", misclick}};
}

// Fields not set here keep WormSkinData's defaults. A palette named here should also exist in
// DefaultPalettes(), or Palette() gives the skin candy colours instead.
std::vector<WormSkinData> DefaultSkins() {
  WormSkinData classic;
  classic.name = "Classic";
  WormSkinData striped;
  striped.name = "Stripes";
  striped.builder = "striped";
  striped.palette = "sunset";
  WormSkinData ocean;
  ocean.name = "Ocean";
  ocean.palette = "ocean";
  ocean.glossiness = 0.8f;
  WormSkinData forest;
  forest.name = "Forest";
  forest.palette = "forest";
  forest.glossiness = 0.35f;
  WormSkinData cutie;
  cutie.name = "Cutie";
  cutie.builder = "cute";
  cutie.palette = "candy";
  WormSkinData lava;
  lava.name = "Lava";
  lava.builder = "striped";
  lava.palette = "lava";
  lava.glossiness = 0.7f;
  lava.stripeMultiplier = 3;
  lava.stripeShade = 0.4f;
  WormSkinData sherbet;
  sherbet.name = "Sherbet";
  sherbet.builder = "cute";
  sherbet.palette = "sherbet";
  sherbet.glossiness = 0.3f;
  WormSkinData neon;
  neon.name = "Neon";
  neon.builder = "striped";
  neon.palette = "neon";
  neon.glossiness = 0.9f;
  neon.stripeShade = 0.5f;
  WormSkinData berry;
  berry.name = "Berry";
  berry.palette = "berry";
  berry.glossiness = 0.85f;
  return {classic, striped, ocean, forest, cutie, lava, sherbet, neon, berry};
}

template <class T>
engine::Result<T> Fail(const fs::path& file, const std::string& field, const std::string& what) {
  // An empty field means the fault concerns the whole file. Otherwise the slash path is quoted, as
  // in "palettes.json: field 'palettes/candy/2': expected ...".
  if (field.empty()) return engine::Result<T>::Failure(file.string() + ": " + what);
  return engine::Result<T>::Failure(file.string() + ": field '" + field + "': " + what);
}

// The file's object after its "format" check, or the failure.
engine::Result<nlohmann::json> ReadRoot(const fs::path& file, const std::string& listKey,
                                        const char* extraKey = nullptr) {
  // The error_code overload keeps a file system error from throwing; such an error counts as a
  // missing file.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return Fail<nlohmann::json>(file, "", "the file is missing");
  auto parsed = engine::ParseJsonFile(file);
  if (!parsed) return parsed;
  const nlohmann::json& j = parsed.value;
  if (!j.is_object()) return Fail<nlohmann::json>(file, "", "expected a JSON object");
  try {
    const engine::JsonReader in(file, j);
    if (listKey == "tunings")
      // The play aids' looks and pickers share the tuning file (PlayAidsTuning reads them).
      in.CheckKeys({"format", listKey, "highlights", "pickers"});
    else if (extraKey)
      in.CheckKeys({"format", listKey, extraKey});
    else
      in.CheckKeys({"format", listKey});
  } catch (const engine::JsonError& e) {
    // CheckKeys reports by exception; it is turned into a failure here so that Load can fall back
    // to built-in data.
    return engine::Result<nlohmann::json>::Failure(e.what());
  }
  // The tests run in this order because reading an absent key of a const json object is undefined,
  // and get<int> throws on a non-number. A value of 1.0 is refused, as it is not stored as an
  // integer.
  if (!j.contains("format") || !j["format"].is_number_integer() ||
      j["format"].get<int>() != kFormat)
    return Fail<nlohmann::json>(file, "format", "expected the number 1");
  // Lets the loaders index the root by listKey without testing for it again.
  if (!j.contains(listKey)) return Fail<nlohmann::json>(file, listKey, "the field is missing");
  return parsed;
}

// The type is tested first because get<std::string> throws on any other JSON type.
bool ReadColor(const nlohmann::json& j, glm::vec4* out) {
  return j.is_string() && engine::ParseHexColor(j.get<std::string>(), out);
}

}  // namespace

const WormAssets& WormAssets::Shared() {
  auto& slot = SharedSlot();
  // After a load the slot stays filled even if files failed, so a bad file is read and logged
  // once, not at every call.
  if (!slot) {
    const fs::path dir = AssetsRoot::Get() / "worms";
    std::error_code ec;
    // A missing folder gives one warning; a folder that lacks the files goes through Load and logs
    // an error for each.
    if (fs::is_directory(dir, ec)) {
      slot = Load(dir);
    } else {
      engine::log::Warn("WORMS::: No worm assets folder at {}; using the built-in skins",
                        dir.string());
      slot = Defaults();
    }
  }
  return *slot;
}

void WormAssets::LoadShared(const fs::path& dir) {
  // Assigning replaces the contents of a filled slot, so pointers and references into the former
  // skins, palettes or tunings must be fetched again afterwards.
  SharedSlot() = Load(dir);
}

void WormAssets::SetShared(WormAssets assets) {
  // Called before the first Shared(), this keeps the asset folder from being read at all.
  SharedSlot() = std::move(assets);
}

WormAssets WormAssets::Defaults() {
  WormAssets a;
  a.skins = DefaultSkins();
  a.palettes = DefaultPalettes();
  a.namedColors = DefaultNamedColors();
  a.tunings = DefaultTunings();
  return a;
}

WormAssets WormAssets::Load(const fs::path& dir) {
  // The three parts are independent: a broken skins.json still leaves the palettes and tunings
  // from disk. A valid file replaces its part whole and is not merged, so a palettes file listing
  // only candy drops the built-in ocean, and the Ocean skin then gets candy colours through
  // Palette().
  WormAssets a = Defaults();
  {
    std::map<std::string, glm::vec4> named;
    auto palettes = LoadPalettes(dir / "palettes.json", &named);
    if (palettes) {
      a.palettes = std::move(palettes.value);
      // Named colours travel with the palettes: a valid file without "namedColors" leaves this map
      // empty, and ResolveColor then knows hex colours only.
      a.namedColors = std::move(named);
    } else {
      engine::log::Error("WORMS::: {} (using the built-in palettes)", palettes.error);
    }
  }
  if (auto tunings = LoadTunings(dir / "tuning.json")) {
    a.tunings = std::move(tunings.value);
  } else {
    engine::log::Error("WORMS::: {} (using the built-in tuning)", tunings.error);
  }
  if (auto skins = LoadSkins(dir / "skins.json")) {
    a.skins = std::move(skins.value);
  } else {
    engine::log::Error("WORMS::: {} (using the built-in skins)", skins.error);
  }
  return a;
}

engine::Result<std::map<std::string, std::vector<glm::vec4>>> WormAssets::LoadPalettes(
    const fs::path& file, std::map<std::string, glm::vec4>* namedColors) {
  using R = std::map<std::string, std::vector<glm::vec4>>;
  auto root = ReadRoot(file, "palettes", "namedColors");
  if (!root) return engine::Result<R>::Failure(root.error);
  const nlohmann::json& j = root.value;
  const nlohmann::json& list = j["palettes"];
  if (!list.is_object() || list.empty())
    return Fail<R>(file, "palettes", "expected an object of palettes by name");
  R out;
  for (auto it = list.begin(); it != list.end(); ++it) {
    const std::string field = "palettes/" + it.key();
    // Empty palettes are refused so that a loaded one has at least one colour to pick.
    if (!it->is_array() || it->empty())
      return Fail<R>(file, field, "expected a non-empty array of \"#rrggbb\" colours");
    std::vector<glm::vec4> colors;
    for (size_t i = 0; i < it->size(); ++i) {
      glm::vec4 c;
      if (!ReadColor((*it)[i], &c))
        return Fail<R>(file, field + "/" + std::to_string(i), "expected a \"#rrggbb\" colour");
      colors.push_back(c);
    }
    out[it.key()] = std::move(colors);
  }
  // Palette() falls back to this entry for unknown names, so a file has to bring it.
  if (!out.count(kDefaultPalette))
    return Fail<R>(file, std::string("palettes/") + kDefaultPalette, "the field is missing");
  std::map<std::string, glm::vec4> named;
  if (j.contains("namedColors")) {
    const nlohmann::json& n = j["namedColors"];
    if (!n.is_object()) return Fail<R>(file, "namedColors", "expected an object");
    for (auto it = n.begin(); it != n.end(); ++it) {
      glm::vec4 c;
      if (!ReadColor(*it, &c))
        return Fail<R>(file, "namedColors/" + it.key(), "expected a \"#rrggbb\" colour");
      named[it.key()] = c;
    }
  }
  // Written only once everything has passed, so a failure leaves the caller's map untouched. Null
  // is allowed for callers that want the palettes alone.
  if (namedColors) *namedColors = std::move(named);
  return engine::Result<R>::Success(std::move(out));
}

engine::Result<std::map<std::string, WormData>> WormAssets::LoadTunings(const fs::path& file) {
  using R = std::map<std::string, WormData>;
  auto root = ReadRoot(file, "tunings");
  if (!root) return engine::Result<R>::Failure(root.error);
  const nlohmann::json& list = root.value["tunings"];
  if (!list.is_object() || list.empty())
    return Fail<R>(file, "tunings", "expected an object of tunings by name");
  R out;
  for (auto it = list.begin(); it != list.end(); ++it) {
    // The path handed over lets FromJson name the exact field in its error. One bad tuning refuses
    // the whole file.
    auto d = WormData::FromJson(*it, file, "tunings/" + it.key());
    if (!d) return engine::Result<R>::Failure(d.error);
    out[it.key()] = std::move(d.value);
  }
  // Tuning() falls back to this entry for names it does not find.
  if (!out.count(kDefaultTuning))
    return Fail<R>(file, std::string("tunings/") + kDefaultTuning, "the field is missing");
  return engine::Result<R>::Success(std::move(out));
}

// Keeps the order of the file's array and stops at the first fault, so the result is a complete
// list or none. Builder, palette and tuning names are checked only for being non-empty strings;
// whether they exist shows when they are looked up.
engine::Result<std::vector<WormSkinData>> WormAssets::LoadSkins(const fs::path& file) {
  using R = std::vector<WormSkinData>;
  auto root = ReadRoot(file, "skins");
  if (!root) return engine::Result<R>::Failure(root.error);
  const nlohmann::json& list = root.value["skins"];
  if (!list.is_array() || list.empty()) return Fail<R>(file, "skins", "expected a non-empty array");
  R out;
  std::set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& s = list[i];
    const std::string at = "skins/" + std::to_string(i);
    if (!s.is_object()) return Fail<R>(file, at, "expected an object");
    try {
      engine::JsonReader(file, s, at)
          .CheckKeys({"name", "builder", "palette", "tuning", "misclickTuning", "bodyRadius",
                      "headScale", "glossiness", "stripeShade", "sides", "stripeMultiplier",
                      "eyeWhite", "pupil"});
    } catch (const engine::JsonError& e) {
      return engine::Result<R>::Failure(e.what());
    }
    // Keys absent from the JSON keep the defaults of WormSkinData.
    WormSkinData d;
    for (auto it = s.begin(); it != s.end(); ++it) {
      const std::string& k = it.key();
      const std::string field = at + "/" + k;
      const nlohmann::json& v = *it;
      // Both helpers write to the destination only when the value is accepted.
      auto text = [&](std::string* dst) {
        if (!v.is_string() || v.get<std::string>().empty()) return false;
        *dst = v.get<std::string>();
        return true;
      };
      auto number = [&](float* dst, float lo, float hi) {
        if (!v.is_number()) return false;
        const float f = v.get<float>();
        // The bounds are inclusive and compared as floats, so 0.05 in the file becomes 0.05f and
        // passes a lower limit of 0.05f. The isfinite test is needed because NaN would slip
        // through both comparisons.
        if (!std::isfinite(f) || f < lo || f > hi) return false;
        *dst = f;
        return true;
      };
      // Stays true for a key without a branch below, so a key added to the CheckKeys list but not
      // handled here would be accepted and ignored.
      bool ok = true;
      // Serves the five text keys; the other branches replace it with their own message.
      std::string what = "expected a non-empty string";
      if (k == "name") {
        ok = text(&d.name);
      } else if (k == "builder") {
        ok = text(&d.builder);
      } else if (k == "palette") {
        ok = text(&d.palette);
      } else if (k == "tuning") {
        ok = text(&d.tuning);
      } else if (k == "misclickTuning") {
        ok = text(&d.misclickTuning);
      } else if (k == "bodyRadius") {
        // The comma operator sets the message whether or not the number was accepted; it is read
        // only on failure.
        ok = number(&d.bodyRadius, 0.05f, 0.5f), what = "expected a number from 0.05 to 0.5";
      } else if (k == "headScale") {
        ok = number(&d.headScale, 0.5f, 2.0f), what = "expected a number from 0.5 to 2";
      } else if (k == "glossiness") {
        ok = number(&d.glossiness, 0.0f, 1.0f), what = "expected a number from 0 to 1";
      } else if (k == "stripeShade") {
        ok = number(&d.stripeShade, 0.0f, 1.0f), what = "expected a number from 0 to 1";
      } else if (k == "sides" || k == "stripeMultiplier") {
        what =
            k == "sides" ? "expected an integer from 6 to 64" : "expected an integer from 0 to 20";
        const int lo = k == "sides" ? 6 : 0, hi = k == "sides" ? 64 : 20;
        ok = v.is_number_integer() && v.get<int>() >= lo && v.get<int>() <= hi;
        // The conditional picks the field itself, not a copy, so the assignment lands in d. It
        // works because both fields have the same type.
        if (ok) (k == "sides" ? d.sides : d.stripeMultiplier) = v.get<int>();
      } else if (k == "eyeWhite" || k == "pupil") {
        what = "expected a \"#rrggbb\" colour";
        ok = ReadColor(v, k == "eyeWhite" ? &d.eyeWhite : &d.pupil);
      }
      if (!ok) return Fail<R>(file, field, what);
    }
    // text() refuses empty strings, so an empty name here means the key was left out.
    if (d.name.empty()) return Fail<R>(file, at + "/name", "the field is missing");
    // FindSkin returns the first match, so a second skin of the same name could never be reached.
    if (!names.insert(d.name).second)
      return Fail<R>(file, at + "/name", "the skin \"" + d.name + "\" is listed twice");
    out.push_back(std::move(d));
  }
  return engine::Result<R>::Success(std::move(out));
}

// The match is exact, case included. Null means unknown; otherwise the pointer leads into skins
// and lasts only as long as that vector is unchanged.
const WormSkinData* WormAssets::FindSkin(const std::string& name) const {
  for (const WormSkinData& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

const std::vector<glm::vec4>& WormAssets::Palette(const std::string& name) const {
  auto it = palettes.find(name);
  // Emptiness is tested here too, because a set passed to SetShared has not been through the
  // loader's checks. The result is therefore never empty.
  if (it != palettes.end() && !it->second.empty()) return it->second;
  it = palettes.find(kDefaultPalette);
  if (it != palettes.end() && !it->second.empty()) return it->second;
  // Static because a reference is returned: it has to outlive the call.
  static const std::vector<glm::vec4> fallback = DefaultPalettes().at(kDefaultPalette);
  return fallback;
}

// Tries the asked name, then "default", then plain WormData values, so the caller needs no failure
// path.
const WormData& WormAssets::Tuning(const std::string& name) const {
  auto it = tunings.find(name);
  if (it != tunings.end()) return it->second;
  it = tunings.find(kDefaultTuning);
  if (it != tunings.end()) return it->second;
  static const WormData fallback;
  return fallback;
}

bool WormAssets::ResolveColor(const std::string& text, glm::vec4* out) const {
  std::string lower = text;
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold. Since the text is lowered but the keys are not, a key with capitals in the file
  // would never match.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "Red" becomes "red" and matches here; "red_worm" matches no key and goes on to the word
  // search. That search follows the map's alphabetical order, not the order in the text, so
  // "red_blue" gives blue.
  auto it = namedColors.find(lower);
  if (it != namedColors.end()) {
    *out = it->second;
    return true;
  }
  // Names as levels write them ("Red", "red_worm"): the first known colour word.
  for (const auto& [name, color] : namedColors)
    if (lower.find(name) != std::string::npos) {
      *out = color;
      return true;
    }
  // Hex comes last, and the built-in names cannot shadow it, as each has a letter outside a to f.
  return engine::ParseHexColor(text, out);
}

const std::vector<std::shared_ptr<engine::Material>>& WormAssets::PaletteMaterials(
    const std::string& palette, float glossiness) const {
  const std::string key = palette + "@" + std::to_string(glossiness);
  auto it = materials_.find(key);
  // Callers get the same material objects each time, so changing one recolours everything drawn
  // with it. The set is not rebuilt if palettes is edited after the first request.
  if (it != materials_.end()) return it->second;
  std::vector<std::shared_ptr<engine::Material>> mats;
  const auto& colors = Palette(palette);
  for (size_t i = 0; i < colors.size(); ++i) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit,
                                                "Worm_" + palette + "_" + std::to_string(i));
    m->SetColor(colors[i]);
    m->SetFloat("_Glossiness", glossiness);
    mats.push_back(std::move(m));
  }
  // The assignment yields the stored element, so the returned reference points into the cache and
  // not at the local vector.
  return materials_[key] = std::move(mats);
}

// Makes a new material at each call, unlike PaletteMaterials, so a caller may alter it without
// touching other worms.
std::shared_ptr<engine::Material> WormAssets::ForceMaterial(const std::string& colorName) const {
  glm::vec4 color;
  if (!ResolveColor(colorName, &color)) {
    engine::log::Warn("WORMS::: Unknown worm colour \"{}\"; the worm is drawn grey", colorName);
    color = Hex("#9a9aa6");
  }
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, colorName);
  m->SetColor(color);
  m->SetFloat("_Glossiness", 0.55f);
  return m;
}

}  // namespace game
