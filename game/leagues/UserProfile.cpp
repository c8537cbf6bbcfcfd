/*
 * Keeps the player's name and avatar, and supplies the names and avatars that bot and random
 * profiles are made of. Profile and name list live in slots of the current GameContext: the
 * profile fills itself from the key-value store on first use, while the names stay empty until
 * SetNames. Both Load functions check a JSON file entry by entry and turn a JsonError into a
 * failed Result, so a caller gets a complete list or none.
 */
#include "game/leagues/UserProfile.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/core/GameContext.h"
#include "game/leagues/LeagueArt.h"

namespace game {
namespace {

// Shared by the names file and the avatars file, so raising it makes both require the new number.
constexpr int kFormat = 1;

struct ProfileSlot {
  bool loaded = false;
  UserProfile profile;
};
struct NamesSlot {
  std::vector<std::string> names;
};

ProfileSlot& Player() {
  return GameContext::Current().Slot<ProfileSlot>();
}
NamesSlot& Names() {
  return GameContext::Current().Slot<NamesSlot>();
}

// Length of the UTF-8 sequence led by `c`; 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char c) {
  // The high bits of the lead byte give the length: 0xC3 gives 2, 0xE2 gives 3. A continuation
  // byte such as 0xA9 fits no mask and gives 0.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 0;
}

void ReadColor(const engine::JsonReader& in, std::string_view key, float out[3]) {
  // Checked first because Vec3 is given a fallback, which would hide a missing key.
  if (!in.Has(key)) in.Fail(key, "is missing");
  glm::vec3 c = in.Vec3(key, {});
  for (int i = 0; i < 3; ++i) {
    if (c[i] < 0.f || c[i] > 1.f) in.Fail(key, "holds a channel outside 0..1");
    out[i] = c[i];
  }
}

}  // namespace

// The limit counts characters, not bytes, and dropped ones do not use it up. For A, the byte 0x01
// and a two-byte é, 4 bytes go in and 3 come out as 2 characters. The result can be empty.
std::string CleanProfileName(std::string_view name) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < name.size() && chars < kMaxProfileNameLength;) {
    const auto c = static_cast<unsigned char>(name[i]);
    const size_t len = SequenceLength(c);
    if (len == 0 || i + len > name.size()) {  // a stray byte: not a character
      // Skips one byte, not `len`, so what follows a broken lead is still tried: 0xE2 before a
      // final A keeps the A.
      ++i;
      continue;
    }
    const bool control = c < 0x20 || c == 0x7F ||
                         // C1 controls, U+0080..U+009F
                         (len == 2 && c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0);
    if (!control) {
      out.append(name.substr(i, len));
      ++chars;
    }
    i += len;
  }
  return out;
}

// 32-bit FNV-1a. Profiles and the store hold avatar ids made by it, so changing it would cut saved
// profiles off from their avatars. The unsigned arithmetic wraps, and the result may be negative.
int32_t StableStringHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// Returns the live object, so edits through the reference count at once but need SaveProfile to
// reach the store.
UserProfile& PlayerData::Profile() {
  LoadProfile();
  return Player().profile;
}

void PlayerData::LoadProfile() {
  ProfileSlot& slot = Player();
  if (slot.loaded) return;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  std::string name = store ? store->GetString(PROFILE_NAME_KEY, "") : "";
  const int avatar = store ? store->GetInt(PROFILE_AVATAR_ID_KEY, 0) : 0;
  // A generated name is stored at once, or the player would get another one at the next start.
  if (name.empty()) {
    name = fmt::format("User{}", engine::Random::Shared().Range(111, 99999));
    if (store) store->SetString(PROFILE_NAME_KEY, name);
  }
  slot.profile = UserProfile(name, avatar);
  slot.loaded = true;
}

void PlayerData::SaveProfile() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return;
  // Going through Profile() loads first, so an early save cannot overwrite stored values with
  // blanks.
  const UserProfile& p = Profile();
  store->SetString(PROFILE_NAME_KEY, p.Name());
  store->SetInt(PROFILE_AVATAR_ID_KEY, p.AvatarID());
}

const std::vector<std::string>& NameList::Names() {
  // Qualified because the plain name would find this member function itself.
  return game::Names().names;
}
// Replaces the whole list; references to old entries, as returned by GetRandomName, are dead
// afterwards.
void NameList::SetNames(std::vector<std::string> names) {
  game::Names().names = std::move(names);
}

const std::string& NameList::GetRandomName() {
  // Gives the returned reference something lasting to point to when the list is empty.
  static const std::string kNone;
  const auto& names = Names();
  if (names.empty()) return kNone;
  return names[engine::Random::Shared().Range(0, static_cast<int>(names.size()))];
}

engine::Result<std::vector<std::string>> NameList::Load(const std::filesystem::path& file) {
  using R = engine::Result<std::vector<std::string>>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected an object");
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"format", "names"});
    if (in.Int("format") != kFormat) in.Fail("format", fmt::format("expected {}", kFormat));
    const nlohmann::json& list = in.Array("names");
    if (list.size() != kNameCount)
      in.Fail("names", fmt::format("holds {} names, expected {}", list.size(), kNameCount));
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string field = fmt::format("names[{}]", i);
      if (!list[i].is_string()) in.Fail(field, "is not a string");
      std::string n = list[i].get<std::string>();
      bool plain = n.size() >= 3 && n.size() <= 12;
      for (char c : n) plain = plain && std::isalnum(static_cast<unsigned char>(c));
      if (!plain) in.Fail(field, fmt::format("'{}' is not 3 to 12 letters or digits", n));
      // `insert` copies `n`, which leaves it intact for the message and the move below. Case
      // counts: Anna and anna may both appear.
      if (!seen.insert(n).second) in.Fail(field, fmt::format("'{}' appears twice", n));
      names.push_back(std::move(n));
    }
    return R::Success(std::move(names));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

engine::Result<UserProfileResources> UserProfileResources::Load(const std::filesystem::path& file) {
  using R = engine::Result<UserProfileResources>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected an object");
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"format", "avatars"});
    if (in.Int("format") != kFormat) in.Fail("format", fmt::format("expected {}", kFormat));
    const nlohmann::json& list = in.Array("avatars");
    // GetAvatar falls back on the first avatar, so there has to be one.
    if (list.empty()) in.Fail("avatars", "is empty");
    UserProfileResources res;
    std::set<int32_t> ids;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = fmt::format("avatars[{}]", i);
      if (!list[i].is_object()) in.Fail(where, "is not an object");
      engine::JsonReader a(file, list[i], where);
      a.RejectUnknownKeys({"_id", "unlockLevel", "shape", "color", "accent"});
      UserAvatar av;
      av._id = a.String("_id");
      if (av._id.empty()) a.Fail("_id", "is empty");
      av.unlockLevel = a.Int("unlockLevel");
      if (av.unlockLevel < 1) a.Fail("unlockLevel", "is below 1");
      av.shape = a.String("shape");
      if (!league_art::IsAvatarShape(av.shape))
        a.Fail("shape", fmt::format("'{}' is no avatar shape", av.shape));
      ReadColor(a, "color", av.color);
      ReadColor(a, "accent", av.accent);
      av.id = StableStringHash(av._id);
      // Compares hashes, not texts: GetAvatar sees just the number, so two different `_id` values
      // with the same hash are rejected too.
      if (!ids.insert(av.id).second) a.Fail("_id", fmt::format("'{}' is not unique", av._id));
      res.avatars.push_back(std::move(av));
    }
    return R::Success(std::move(res));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

// An unknown id gives the first avatar. The list must not be empty.
const UserAvatar& UserProfileResources::GetAvatar(int id) const {
  for (const UserAvatar& a : avatars)
    if (a.id == id) return a;
  return avatars.front();
}

// Repeatable for the same `idx` while the lists are unchanged. Indices wrap: 7 with 5 avatars
// picks 7 % 5 = 2.
UserProfile UserProfileResources::GetBotProfile(int idx) const {
  const auto& names = NameList::Names();
  std::string name = names.empty() ? std::string() : names[idx % names.size()];
  const int avatar = avatars.empty() ? 0 : avatars[idx % avatars.size()].id;
  return UserProfile(std::move(name), avatar);
}

// Name and avatar are drawn independently, so profiles can repeat.
UserProfile UserProfileResources::GetRandomProfile() const {
  const int avatar =
      avatars.empty()
          ? 0
          : avatars[engine::Random::Shared().Range(0, static_cast<int>(avatars.size()))].id;
  return UserProfile(NameList::GetRandomName(), avatar);
}

std::vector<UserProfile> UserProfileResources::GetRandomProfiles(int count) const {
  std::vector<UserProfile> out;
  for (int i = 0; i < count; ++i) out.push_back(GetRandomProfile());
  return out;
}

}  // namespace game
