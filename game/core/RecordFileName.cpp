#include "game/core/RecordFileName.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/storage/KeyValueStore.h"
#include "sdk/ServicesConfig.h"

namespace game {
namespace {

bool IsNameChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '-';
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// Quoted for a message; a name from data may hold anything.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (const char ch : name.substr(0, RecordFileName::MAX_LENGTH + 20)) {
    const auto u = static_cast<unsigned char>(ch);
    out += u < 0x20 || u == 0x7f ? fmt::format("\\x{:02x}", u) : std::string(1, ch);
  }
  if (name.size() > RecordFileName::MAX_LENGTH + 20) out += "...";
  return out + "\"";
}

}  // namespace

bool RecordFileName::IsGameFile(std::string_view name) {
  const std::string lower = Lower(name);
  // The store's name also starts its -wal/-journal companions and the
  // ".damaged-" copies it moves aside.
  if (lower.starts_with(Lower(engine::KeyValueStore::kDefaultFileName))) return true;
  // "wormgame.log" is the executable's log.
  const std::array<std::string, 3> others = {Lower(sdk::ServicesConfig::kFileName),
                                             Lower(sdk::ServicesConfig::kLogFileName),
                                             "wormgame.log"};
  return std::find(others.begin(), others.end(), lower) != others.end();
}

std::string RecordFileName::Problem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > MAX_LENGTH || !std::all_of(name.begin(), name.end(), IsNameChar))
    return fmt::format(
        "{} is not a plain file name (letters, digits, '_' and '-'; at most {} characters)",
        Quoted(name), MAX_LENGTH);
  // The characters above already keep out every file of the game (they all
  // hold a '.'); the list is checked as well so that no widening of them can
  // ever let a record be written over one.
  if (IsGameFile(name))
    return fmt::format("{} is the name of one of the game's own files", Quoted(name));
  return {};
}

}  // namespace game
