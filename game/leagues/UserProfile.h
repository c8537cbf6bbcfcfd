#pragma once
// The player's profile and the simulated players': a display name and an
// avatar. The player's is stored in the key-value store; the bots' come from
// the name table and the avatar set.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Result.h"

namespace game {

class UserProfile {
 public:
  UserProfile() = default;
  explicit UserProfile(std::string name, int avatarId = 0)
      : name_(std::move(name)), avatarId_(avatarId) {}

  const std::string& Name() const { return name_; }
  int AvatarID() const { return avatarId_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetAvatarID(int id) { avatarId_ = id; }

 private:
  std::string name_;
  int avatarId_ = 0;
};

// Names typed by the player become plain text of at most this many characters.
inline constexpr size_t kMaxProfileNameLength = 16;
// Drops control characters and cuts to kMaxProfileNameLength characters
// (UTF-8 aware); '<' and '>' stay, since every label shows names as plain text.
std::string CleanProfileName(std::string_view name);

// FNV-1a, 32 bits: stable between runs and builds, so stored avatar ids keep
// naming the same avatar.
int32_t StableStringHash(std::string_view text);

class PlayerData {
 public:
  static constexpr const char* PROFILE_NAME_KEY = "player_profile_name";
  static constexpr const char* PROFILE_AVATAR_ID_KEY = "player_profile_avatarid";

  // Read on first use in a run; the same object afterwards.
  static UserProfile& Profile();
  static void Load() { LoadProfile(); }
  static void LoadProfile();
  static void SaveProfile();
};

struct UserAvatar {
  std::string _id;
  int unlockLevel = 1;
  // How the picture is drawn: a shape name and two colours (0..1 RGB).
  std::string shape;
  float color[3] = {1, 1, 1};
  float accent[3] = {0, 0, 0};
  int32_t id = 0;

  int ID() const { return id; }
  int UnlockLevel() const { return unlockLevel; }
};

class NameList {
 public:
  static constexpr int kNameCount = 407;
  // assets/leagues/names.json; empty until loaded.
  static const std::vector<std::string>& Names();
  static int NameCount() { return static_cast<int>(Names().size()); }
  static void SetNames(std::vector<std::string> names);
  static const std::string& GetRandomName();
  // {"format": 1, "names": [...]}: exactly kNameCount distinct handles of 3
  // to 12 letters or digits.
  static engine::Result<std::vector<std::string>> Load(const std::filesystem::path& file);
};

class UserProfileResources {
 public:
  std::vector<UserAvatar> avatars;

  // {"format": 1, "avatars": [{"_id", "unlockLevel", "shape", "color", "accent"}]}.
  static engine::Result<UserProfileResources> Load(const std::filesystem::path& file);

  const UserAvatar& GetAvatar(int id) const;
  UserProfile GetBotProfile(int idx) const;
  UserProfile GetRandomProfile() const;
  std::vector<UserProfile> GetRandomProfiles(int count) const;
  int AvatarCount() const { return static_cast<int>(avatars.size()); }
  const std::vector<UserAvatar>& GetAvatars() const { return avatars; }
};

}  // namespace game
