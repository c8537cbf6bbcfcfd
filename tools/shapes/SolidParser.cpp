/*
 * Builds one Solid from a JSON tree by recursive descent: a node names one kind, its value is
 * checked, and the result goes to the matching function of Solid.h. Nodes with children parse
 * those first, then combine or move them. The small readers at the top check type and range, and a
 * problem leaves through Fail as an exception, so no partly built solid is returned. The place
 * text grows with the descent and restarts at "defs/" plus the name when a reference is followed,
 * while the depth count runs on across references.
 */
#include "tools/shapes/SolidParser.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/storage/JsonReader.h"

namespace wormshape {
namespace {

using json = nlohmann::json;

// The root has depth 0, so depths 0 to 64 pass and 65 is refused. The limit also ends a definition
// that refers to itself before the recursion uses up the stack.
constexpr int kMaxDepth = 64;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw ShapeRecipeError(fmt::format("'{}': {}", where, problem));
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "expected a number, found " + v.dump());
  const double d = v.get<double>();
  // The check is made on the double, before narrowing to float. The limit itself is allowed: 10000
  // passes and 10001 fails.
  if (!std::isfinite(d) || std::abs(d) > 1e4) Fail(where, "the number is out of range");
  return static_cast<float>(d);
}

float Positive(const json& v, const std::string& where) {
  const float f = Number(v, where);
  // Tested after the conversion to float, so a tiny value such as 1e-60, which becomes 0 as a
  // float, is refused too.
  if (f <= 0.0f) Fail(where, "expected a number above 0");
  return f;
}

glm::vec3 Vec3(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(where, "expected [x, y, z]");
  return {Number(v[0], where + "/0"), Number(v[1], where + "/1"), Number(v[2], where + "/2")};
}

glm::vec3 PositiveVec3(const json& v, const std::string& where) {
  // A single number stands for all three axes: {"box": 4} is read as 4 by 4 by 4.
  if (v.is_number()) return glm::vec3(Positive(v, where));
  const glm::vec3 r = Vec3(v, where);
  if (r.x <= 0.0f || r.y <= 0.0f || r.z <= 0.0f) Fail(where, "expected sizes above 0");
  return r;
}

// The members of a parameter object, all required and no others.
const json& Params(const json& v, const std::string& where,
                   std::initializer_list<std::string_view> keys,
                   std::initializer_list<std::string_view> opt = {}) {
  if (!v.is_object()) Fail(where, "expected an object");
  // The place is named here and the file by the recipe book, so only the
  // reader's key check is used.
  if (const std::string* key = engine::JsonReader::FirstUnknownKey(v, keys, opt))
    Fail(where + "/" + *key, "unknown key (a typo?)");
  // Unknown keys are reported before missing ones, so a misspelt field is named as it was typed.
  for (std::string_view k : keys)
    if (!v.contains(k)) Fail(where + "/" + std::string(k), "the field is missing");
  return v;
}

}  // namespace

Solid SolidParser::Parse(const json& node, const std::string& where) const {
  return Parse(node, where, 0);
}

Solid SolidParser::Parse(const json& node, const std::string& where, int depth) const {
  if (depth > kMaxDepth) Fail(where, "solids nest too deeply (a \"ref\" loop?)");
  if (!node.is_object() || node.empty()) Fail(where, "expected a solid object");
  const bool hasOf = node.contains("of");
  // With "of" there must be exactly one other member, and without it exactly one in total. This
  // guarantees that the loop below finds a single kind, so looking it up cannot fail.
  if (node.size() != (hasOf ? 2u : 1u))
    Fail(where, "a solid has one kind (\"box\", \"union\", ...) and, for moves, \"of\"");
  std::string kind;
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "of") kind = it.key();
  const json& v = node.at(kind);
  const std::string at = where + "/" + kind;

  // Keeps the order of the array, which matters to "difference". The position of a child becomes
  // part of its place, as in "solid/union/1".
  auto list = [&]() {
    if (!v.is_array() || v.empty()) Fail(at, "expected a non-empty array of solids");
    std::vector<Solid> parts;
    for (size_t i = 0; i < v.size(); ++i)
      parts.push_back(Parse(v[i], fmt::format("{}/{}", at, i), depth + 1));
    return parts;
  };
  auto moved = [&]() {
    if (!hasOf) Fail(where, "\"" + kind + "\" needs the solid it moves under \"of\"");
    return Parse(node.at("of"), where + "/of", depth + 1);
  };
  // This comes before the kinds are compared, so an unknown kind that has "of" gets this message
  // and not the one at the end.
  if (hasOf && kind != "translate" && kind != "scale" && kind != "rotate")
    Fail(where + "/of", "only translate, scale and rotate take \"of\"");

  if (kind == "box") return MakeBox(PositiveVec3(v, at));
  if (kind == "sphere") return MakeEllipsoid(glm::vec3(Positive(v, at)));
  if (kind == "ellipsoid") return MakeEllipsoid(PositiveVec3(v, at));
  if (kind == "cylinder" || kind == "cone") {
    Params(v, at, {"radius", "height"});
    const float r = Positive(v["radius"], at + "/radius");
    const float h = Positive(v["height"], at + "/height");
    return kind == "cone" ? MakeCone(r, h) : MakeCylinder(r, h);
  }
  if (kind == "pyramid") {
    Params(v, at, {"base", "height"});
    return MakePyramid(Positive(v["base"], at + "/base"), Positive(v["height"], at + "/height"));
  }
  if (kind == "torus") {
    Params(v, at, {"major", "minor"});
    return MakeTorus(Positive(v["major"], at + "/major"), Positive(v["minor"], at + "/minor"));
  }
  if (kind == "heart") {
    Params(v, at, {"size", "depth"});
    return MakeHeart(Positive(v["size"], at + "/size"), Positive(v["depth"], at + "/depth"));
  }
  if (kind == "star") {
    Params(v, at, {"points", "outer", "inner", "depth"});
    // The type is tested first because 5.0 is a floating-point value in JSON and is refused,
    // although it is whole.
    if (!v["points"].is_number_integer() || v["points"].get<int>() < 3 ||
        v["points"].get<int>() > 64)
      Fail(at + "/points", "expected a whole number from 3 to 64");
    return MakeStar(v["points"].get<int>(), Positive(v["outer"], at + "/outer"),
                    Positive(v["inner"], at + "/inner"), Positive(v["depth"], at + "/depth"));
  }
  if (kind == "text") {
    Params(v, at, {"text", "depth"}, {"scale"});
    if (!v["text"].is_string() || v["text"].get<std::string>().empty())
      Fail(at + "/text", "expected a non-empty string");
    const float scale = v.contains("scale") ? Positive(v["scale"], at + "/scale") : 1.0f;
    Solid s;
    if (!MakeText(v["text"].get<std::string>(), scale, Positive(v["depth"], at + "/depth"), &s))
      Fail(at + "/text", "the block font has A-Z, 0-9, space, '!', '?' and '-' only");
    return s;
  }
  if (kind == "union") return Union(list());
  if (kind == "intersection") return Intersection(list());
  if (kind == "difference") {
    std::vector<Solid> parts = list();
    // list() never returns an empty vector, so front() is valid. The first solid is moved out and
    // its slot erased, leaving only the cuts; one entry alone gives a base with no cuts.
    Solid base = std::move(parts.front());
    parts.erase(parts.begin());
    return Difference(std::move(base), std::move(parts));
  }
  if (kind == "translate") return Translate(moved(), Vec3(v, at));
  if (kind == "scale") return Scale(moved(), PositiveVec3(v, at));
  if (kind == "rotate") {
    Params(v, at, {"axis", "degrees"});
    const json& axis = v["axis"];
    if (!axis.is_string() || (axis != "x" && axis != "y" && axis != "z"))
      Fail(at + "/axis", "expected \"x\", \"y\" or \"z\"");
    // Maps the letter to the axis number that Rotate takes; the check above leaves "z" as the only
    // other case.
    const int a = axis == "x" ? 0 : (axis == "y" ? 1 : 2);
    return Rotate(moved(), a, Number(v["degrees"], at + "/degrees"));
  }
  if (kind == "ref") {
    if (!v.is_string()) Fail(at, "expected the name of a solid in \"defs\"");
    const std::string name = v.get<std::string>();
    // defs_ is null when the parser was made without definitions, and a reference is then reported
    // as not found.
    if (!defs_ || !defs_->contains(name)) Fail(at, "no solid named \"" + name + "\" in \"defs\"");
    return Parse(defs_->at(name), "defs/" + name, depth + 1);
  }
  // Fail does not return, so no value is needed after it.
  Fail(at,
       "unknown solid (box, sphere, ellipsoid, cylinder, cone, pyramid, torus, heart, star, "
       "text, union, difference, intersection, translate, scale, rotate, ref)");
}

}  // namespace wormshape
