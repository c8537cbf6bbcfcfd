#pragma once
// The rule for the names of saved records. A record is a file directly in the
// data directory, named by the record, and some names come from data (a
// level's name names its record), so a name is held to a plain word that can
// be neither a path nor one of the files the game keeps beside its records.
// The level loader, the level generator and PersistentDataManager all ask here.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class RecordFileName {
 public:
  static constexpr size_t MAX_LENGTH = 100;

  // "" when `name` may name a record: 1 to MAX_LENGTH letters, digits, '_'
  // and '-', and not one of the game's own files. Otherwise what is wrong,
  // quoting the name.
  static std::string Problem(std::string_view name);
  static bool IsValid(std::string_view name) { return Problem(name).empty(); }

  // The key-value store (with its companion and moved-aside files), the
  // service stand-ins' files and the log; compared without regard to case.
  static bool IsGameFile(std::string_view name);
};

}  // namespace game
