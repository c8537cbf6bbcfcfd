/*
 * Turns a cosmetics tab's JSON into groups of optional item records, checking keys, types and
 * ranges on the way. Load parses the text and hands it to Parse, which reads the header, then each
 * group, then each item through ReadItem and the helpers for its kind. Errors in the header or a
 * group fail the whole file, while an error inside an item is noted in entryErrors and leaves an
 * empty slot. Item positions therefore stay the same whether or not an entry could be read.
 */
#include "game/core/CosmeticTabFile.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/storage/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;

// The position in this list is the stored unlock type: Coin is 0, LuckyWheel is 3. The bound of 4
// in the two lookup functions below must follow its length.
constexpr const char* kUnlockTypes[] = {"Coin", "Rank", "RewardedAd", "LuckyWheel"};

float Number(const JsonReader& in, const nlohmann::json& object, const char* key, float def) {
  // Absence gives the default, but a wrong type is an error. The test is also needed because
  // indexing a const JSON object with a missing key is not allowed.
  if (!object.contains(key)) return def;
  const nlohmann::json& v = object[key];
  if (!v.is_number())
    in.Fail(key, fmt::format("expected a number, found {}", JsonReader::KindOf(v)));
  return v.get<float>();
}

glm::vec4 Color(const JsonReader& in, const nlohmann::json& object, const char* key,
                glm::vec4 def) {
  if (!object.contains(key)) return def;
  const nlohmann::json& v = object[key];
  if (!v.is_string())
    in.Fail(key, fmt::format("expected a colour \"#rrggbb\", found {}", JsonReader::KindOf(v)));
  auto c = CosmeticTabFile::ParseColor(v.get<std::string>());
  // The dereference below relies on Fail not returning.
  if (!c) in.Fail(key, fmt::format("'{}' is not a colour \"#rrggbb\"", v.get<std::string>()));
  return *c;
}

TrailLook ReadTrail(const JsonReader& in) {
  const nlohmann::json& o = in.Object("trail");
  // The nested reader carries the parent's field name, so its messages can tell where in the file
  // the trail stands.
  JsonReader t(in.file(), o, in.FieldName("trail"));
  t.RejectUnknownKeys({"colorA", "colorB", "size", "lifetime", "rate"});
  TrailLook look;
  look.colorA = Color(t, o, "colorA", look.colorA);
  // Falls back to the colorA just read, so a trail that gives only colorA has a single colour. It
  // has to be read after colorA.
  look.colorB = Color(t, o, "colorB", look.colorA);
  look.size = t.Vec2("size", look.size);
  look.lifetime = t.Vec2("lifetime", look.lifetime);
  look.rate = Number(t, o, "rate", look.rate);
  // The size pair is smallest, then largest: (2, 2) passes and (3, 2) is refused.
  if (look.rate < 0.0f || look.size.x < 0.0f || look.size.y < look.size.x)
    t.Fail("rate", "a trail needs a rate of at least 0 and sizes from small to large");
  return look;
}

BackgroundLook ReadPicture(const JsonReader& in) {
  const nlohmann::json& o = in.Object("picture");
  JsonReader p(in.file(), o, in.FieldName("picture"));
  p.RejectUnknownKeys({"top", "bottom", "pattern", "patternColor", "scale"});
  BackgroundLook look;
  look.top = Color(p, o, "top", look.top);
  // A picture with only a top colour is filled evenly, since bottom defaults to the top just read.
  look.bottom = Color(p, o, "bottom", look.top);
  if (p.Has("pattern")) look.pattern = p.String("pattern");
  static const char* patterns[] = {"none", "dots", "stripes", "stars", "waves", "grid"};
  bool known = false;
  // The default pattern goes through this check as well, so it must be one of the listed names.
  for (const char* name : patterns) known = known || look.pattern == name;
  if (!known) p.Fail("pattern", fmt::format("unknown pattern '{}'", look.pattern));
  look.patternColor = Color(p, o, "patternColor", look.patternColor);
  look.scale = Number(p, o, "scale", look.scale);
  if (look.scale <= 0.0f) p.Fail("scale", "must be above 0");
  return look;
}

CosmeticItemRecord ReadItem(const JsonReader& in, CosmeticKind kind) {
  // The tab's kind decides which keys an item may have: a picture in a skin tab is an error, not
  // something ignored.
  switch (kind) {
    case CosmeticKind::Skin:
      in.RejectUnknownKeys({"itemName", "price", "unlockType", "unlockRank", "icon"});
      break;
    case CosmeticKind::Trail:
      in.RejectUnknownKeys({"itemName", "price", "unlockType", "unlockRank", "icon", "trail"});
      break;
    case CosmeticKind::Background:
      in.RejectUnknownKeys(
          {"itemName", "price", "unlockType", "unlockRank", "icon", "isTextWhite", "picture"});
      break;
  }
  CosmeticItemRecord item;
  item.itemName = in.String("itemName");
  if (item.itemName.empty()) in.Fail("itemName", "an item needs a name");
  item.price = in.Int("price");
  if (item.price < 0) in.Fail("price", "a price is never below 0");
  const std::string unlock = in.String("unlockType");
  item.unlockType = CosmeticTabFile::UnlockTypeFromName(unlock);
  if (item.unlockType < 0)
    in.Fail("unlockType",
            fmt::format("unknown unlock type '{}' (Coin, Rank, RewardedAd, LuckyWheel)", unlock));
  item.unlockRank = in.Has("unlockRank") ? in.Int("unlockRank") : 0;
  item.icon = in.Has("icon") ? in.String("icon") : std::string();
  if (kind == CosmeticKind::Trail && in.Has("trail")) item.trail = ReadTrail(in);
  if (kind == CosmeticKind::Background) {
    item.isTextWhite = in.Bool("isTextWhite", false);
    if (in.Has("picture")) item.picture = ReadPicture(in);
  }
  return item;
}

}  // namespace

// The pointers lead into this object's groups, so they hold only while it lives and its groups are
// not changed. Empty slots are included: with groups of 2 and 3 slots, the second group starts at
// index 2.
std::vector<const std::optional<CosmeticItemRecord>*> CosmeticTabFile::Flattened() const {
  std::vector<const std::optional<CosmeticItemRecord>*> out;
  for (const CosmeticGroupRecord& g : groups)
    for (const auto& item : g.items) out.push_back(&item);
  return out;
}

// The match is exact, including case; -1 tells ReadItem to reject the name.
int CosmeticTabFile::UnlockTypeFromName(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kUnlockTypes[i]) return i;
  return -1;
}

const char* CosmeticTabFile::UnlockTypeName(int type) {
  return type >= 0 && type < 4 ? kUnlockTypes[type] : "?";
}

std::optional<glm::vec4> CosmeticTabFile::ParseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  glm::vec4 c{1.0f};
  // Each pair of hex digits fills one channel. "#ff8000" gives 1, about 0.502 and 0, and alpha
  // keeps its initial 1; nine characters set alpha too.
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    char pair[3] = {text[i], text[i + 1], 0};
    char* end = nullptr;
    const long v = std::strtol(pair, &end, 16);
    // Both characters must have been consumed: "1g" stops after one digit and is refused.
    if (end != pair + 2) return std::nullopt;
    c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
  }
  return c;
}

engine::Result<CosmeticTabFile> CosmeticTabFile::Load(const std::filesystem::path& file) {
  try {
    // Parse catches its own errors, so the handler here serves those from ParseFile.
    return Parse(JsonReader::ParseFile(file), file);
  } catch (const engine::JsonError& e) {
    return engine::Result<CosmeticTabFile>::Failure(e.what());
  }
}

engine::Result<CosmeticTabFile> CosmeticTabFile::Parse(const nlohmann::json& root,
                                                       const std::filesystem::path& file) {
  using R = engine::Result<CosmeticTabFile>;
  try {
    if (!root.is_object())
      JsonReader::FailFile(file,
                           fmt::format("expected an object, found {}", JsonReader::KindOf(root)));
    JsonReader in(file, root);
    in.RejectUnknownKeys({"format", "title", "kind", "skinGroups"});
    const int format = in.Int("format");
    if (format != FORMAT_VERSION)
      in.Fail("format",
              fmt::format("unsupported version {} (this game reads {})", format, FORMAT_VERSION));
    CosmeticTabFile tab;
    tab.title = in.String("title");
    const std::string kind = in.String("kind");
    if (kind == "skin")
      tab.kind = CosmeticKind::Skin;
    else if (kind == "trail")
      tab.kind = CosmeticKind::Trail;
    else if (kind == "background")
      tab.kind = CosmeticKind::Background;
    else
      in.Fail("kind", fmt::format("unknown kind '{}' (skin, trail, background)", kind));
    const nlohmann::json& groups = in.Array("skinGroups");
    for (size_t g = 0; g < groups.size(); ++g) {
      // Builds the path used in messages, such as skinGroups/2, and skinGroups/2/items/5 for an
      // item inside it.
      const std::string where = fmt::format("skinGroups/{}", g);
      if (!groups[g].is_object())
        in.Fail(where,
                fmt::format("expected a group object, found {}", JsonReader::KindOf(groups[g])));
      JsonReader gin(file, groups[g], where);
      gin.RejectUnknownKeys({"groupTitle", "items"});
      CosmeticGroupRecord group;
      if (gin.Has("groupTitle")) group.groupTitle = gin.String("groupTitle");
      const nlohmann::json& items = gin.Array("items");
      for (size_t i = 0; i < items.size(); ++i) {
        const std::string at = fmt::format("{}/items/{}", where, i);
        // A null entry is an intended empty slot: it keeps its place and records no error.
        if (items[i].is_null()) {
          group.items.emplace_back();
          continue;
        }
        // This inner handler limits a failure to one item. A good, a bad and a good entry give
        // three slots with the middle one empty, plus one message, and the later item keeps its
        // index.
        try {
          if (!items[i].is_object())
            gin.Fail(fmt::format("items/{}", i), fmt::format("expected an item object, found {}",
                                                             JsonReader::KindOf(items[i])));
          // Needs tab.kind, which is why the kind is read before the groups.
          group.items.emplace_back(ReadItem(JsonReader(file, items[i], at), tab.kind));
        } catch (const engine::JsonError& e) {
          tab.entryErrors.push_back(e.what());
          group.items.emplace_back();
        }
      }
      tab.groups.push_back(std::move(group));
    }
    return R::Success(std::move(tab));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
