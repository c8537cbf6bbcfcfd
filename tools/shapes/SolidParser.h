#pragma once
// Reads a solid from its JSON form in a recipe file, e.g.
//   {"union": [{"box": [4, 3, 4]}, {"translate": [0, 3, 0], "of": {"pyramid": {...}}}]}
// Named solids of the recipe's "defs" are used with {"ref": "name"}. Every
// problem throws a ShapeRecipeError naming the place in the file.
#include <map>
#include <stdexcept>
#include <string>

#include "engine/storage/Json.h"
#include "tools/shapes/Solid.h"

namespace wormshape {

class ShapeRecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SolidParser {
 public:
  explicit SolidParser(const nlohmann::json* defs = nullptr) : defs_(defs) {}
  // `where` names the node in messages ("shapes/3/solid").
  Solid Parse(const nlohmann::json& node, const std::string& where) const;

 private:
  Solid Parse(const nlohmann::json& node, const std::string& where, int depth) const;

  const nlohmann::json* defs_;
};

}  // namespace wormshape
