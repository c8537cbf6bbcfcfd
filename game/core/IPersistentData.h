#pragma once
// A record that PersistentDataManager stores as one JSON object in a file of
// the data directory. Members map to fields by name; on load, members present
// in the file overwrite their fields and the others keep their values.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class IPersistentData {
 public:
  virtual ~IPersistentData() = default;
  // A plain file name without directory ("leaguedata", a level's name), as
  // RecordFileName allows.
  virtual std::string FileName() const = 0;
  // Every field as a member of `out` (an object).
  virtual void ToJson(nlohmann::json& out) const = 0;
  // Sets every field from `in`, which holds a member for each; may throw on a
  // wrong type (the manager then puts the record back as it was).
  virtual void FromJson(const nlohmann::json& in) = 0;
};

}  // namespace game
