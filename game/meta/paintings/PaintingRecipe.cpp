/*
 * Turns painting JSON into checked recipes. LoadLibrary reads the collection list and calls Load
 * for each painting it names, Load parses one file and hands the JSON to Parse, and Parse reads
 * the fields, the background and the elements, passing each element to ReadShape. A bad field
 * throws JsonError through the reader's Fail, and the three public functions catch it and return a
 * failed Result, so the helpers carry on without testing for errors. Only LoadLibrary sees several
 * recipes at once, which is why uniqueness is checked there.
 */
#include "game/meta/paintings/PaintingRecipe.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "engine/math/Color.h"
#include "engine/storage/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;

// A plain number (the reader has vector forms only).
float Number(const JsonReader& in, const nlohmann::json& object, std::string_view key) {
  auto it = object.find(key);
  // Fail has to throw rather than return: the next line dereferences the iterator, which must not
  // be the end.
  if (it == object.end()) in.Fail(key, "the field is missing");
  if (!it->is_number())
    in.Fail(key, fmt::format("expected a number, found {}", JsonReader::KindOf(*it)));
  const float v = it->get<float>();
  // Tested after the narrowing to float, because a value such as 1e39 is a valid JSON number but
  // beyond a float's range.
  if (!std::isfinite(v)) in.Fail(key, "expected a finite number");
  return v;
}

float Positive(const JsonReader& in, const nlohmann::json& object, std::string_view key) {
  const float v = Number(in, object, key);
  // Zero fails as well as negatives. Number has already refused NaN, which would slip through this
  // comparison.
  if (v <= 0.0f) in.Fail(key, fmt::format("expected a number above 0, found {}", v));
  return v;
}

float NumberOr(const JsonReader& in, const nlohmann::json& object, std::string_view key,
               float def) {
  // The default stands in for an absent key only. A key that is present with a null or a string
  // still goes through Number and fails.
  return object.contains(key) ? Number(in, object, key) : def;
}

glm::vec4 ColorField(const JsonReader& in, std::string_view key) {
  const std::string text = in.String(key);
  glm::vec4 c{1.0f};
  if (!engine::ParseHexColor(text, &c))
    in.Fail(key, fmt::format("expected a colour \"#RRGGBB\", found \"{}\"", text));
  return c;
}

glm::vec2 Point(const JsonReader& in, std::string_view key) {
  // Vec2 takes a fallback, so without this test a forgotten centre could pass for the bottom-left
  // corner (0, 0). Despite the name, lengths in pairs such as "radii" and "size" are read here
  // too.
  if (!in.Has(key)) in.Fail(key, "the field is missing");
  return in.Vec2(key, glm::vec2(0.0f));
}

// The reader and the raw object must be the same element: strings, integers and points come
// through the reader, plain numbers from the object. Each branch lists the keys its shape accepts
// before reading them, including "color", which Parse reads itself. Fields a shape does not use
// keep their PaintShape defaults.
PaintShape ReadShape(const JsonReader& in, const nlohmann::json& o) {
  PaintShape s;
  const std::string kind = in.String("shape");
  if (kind == "circle") {
    in.RejectUnknownKeys({"shape", "color", "center", "radius"});
    s.kind = PaintShapeKind::Circle;
    s.center = Point(in, "center");
    s.radius = Positive(in, o, "radius");
  } else if (kind == "ellipse") {
    in.RejectUnknownKeys({"shape", "color", "center", "radii", "rotation"});
    s.kind = PaintShapeKind::Ellipse;
    s.center = Point(in, "center");
    s.radii = Point(in, "radii");
    // Tested here because Point accepts negative and zero components.
    if (s.radii.x <= 0.0f || s.radii.y <= 0.0f) in.Fail("radii", "both radii must be above 0");
    s.rotation = NumberOr(in, o, "rotation", 0.0f);
  } else if (kind == "polygon") {
    in.RejectUnknownKeys({"shape", "color", "points"});
    s.kind = PaintShapeKind::Polygon;
    const nlohmann::json& pts = in.Array("points");
    if (pts.size() < 3)
      in.Fail("points", fmt::format("a polygon needs 3 points, found {}", pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
      const nlohmann::json& p = pts[i];
      // The order of the tests matters: p[0] and p[1] are touched only once p is known to be an
      // array of exactly two. An entry like [0.1, 0.2, 0.3] fails on its size.
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        in.Fail("points", fmt::format("entry {}: expected [x, y]", i));
      s.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  } else if (kind == "star") {
    in.RejectUnknownKeys({"shape", "color", "center", "radius", "inner", "count", "rotation"});
    s.kind = PaintShapeKind::Star;
    s.center = Point(in, "center");
    s.radius = Positive(in, o, "radius");
    s.inner = Positive(in, o, "inner");
    s.count = in.Int("count");
    if (s.count < 3) in.Fail("count", "a star needs at least 3 points");
    s.rotation = NumberOr(in, o, "rotation", 0.0f);
  } else if (kind == "petals") {
    in.RejectUnknownKeys(
        {"shape", "color", "center", "inner", "count", "length", "width", "rotation"});
    s.kind = PaintShapeKind::PetalRing;
    s.center = Point(in, "center");
    // May be left out, and then becomes 0 rather than the 0.05 PaintShape starts with, so the
    // petals' bases sit at the centre.
    s.inner = NumberOr(in, o, "inner", 0.0f);
    s.count = in.Int("count");
    if (s.count < 1) in.Fail("count", "a petal ring needs at least 1 petal");
    s.length = Positive(in, o, "length");
    s.width = Positive(in, o, "width");
    s.rotation = NumberOr(in, o, "rotation", 0.0f);
  } else if (kind == "roundrect") {
    in.RejectUnknownKeys({"shape", "color", "center", "size", "corner", "rotation"});
    s.kind = PaintShapeKind::RoundedRect;
    s.center = Point(in, "center");
    s.size = Point(in, "size");
    if (s.size.x <= 0.0f || s.size.y <= 0.0f) in.Fail("size", "width and height must be above 0");
    s.corner = NumberOr(in, o, "corner", 0.0f);
    // Zero is allowed, and is also the default, giving square corners.
    if (s.corner < 0.0f) in.Fail("corner", "a corner radius is never below 0");
    s.rotation = NumberOr(in, o, "rotation", 0.0f);
  } else if (kind == "blob") {
    in.RejectUnknownKeys({"shape", "color", "center", "radius", "count", "wobble", "rotation"});
    s.kind = PaintShapeKind::Blob;
    s.center = Point(in, "center");
    s.radius = Positive(in, o, "radius");
    // The fallbacks 5 and 0.15 repeat PaintShape's own initialisers; a change to one place needs
    // the other.
    s.count = in.Has("count") ? in.Int("count") : 5;
    if (s.count < 1) in.Fail("count", "a blob needs at least 1 lobe");
    s.wobble = NumberOr(in, o, "wobble", 0.15f);
    // The swing is a share of the radius: 0.15 on a radius of 0.2 moves the outline by 0.03. A
    // share of 1 would swing by the whole radius, so it is excluded.
    if (s.wobble < 0.0f || s.wobble >= 1.0f)
      in.Fail("wobble", "expected a share from 0 to below 1");
    s.rotation = NumberOr(in, o, "rotation", 0.0f);
  } else {
    // A new shape needs its name in this message as well as a branch above.
    in.Fail("shape", fmt::format("unknown shape '{}' (circle, ellipse, polygon, star, petals, "
                                 "roundrect, blob)",
                                 kind));
  }
  return s;
}

}  // namespace

engine::Result<std::shared_ptr<const PaintingRecipe>> PaintingRecipeLoader::Load(
    const std::filesystem::path& file) {
  // The catch is for ParseFile, which throws on a file it cannot read or parse; Parse turns its
  // own errors into a Result.
  try {
    return Parse(JsonReader::ParseFile(file), file);
  } catch (const engine::JsonError& e) {
    return engine::Result<std::shared_ptr<const PaintingRecipe>>::Failure(e.what());
  }
}

// The path is not opened here. It labels the error messages and is kept in the recipe, so JSON
// already in memory can be parsed under any name. The recipe is filled in step by step but leaves
// this function only when the last check has passed.
engine::Result<std::shared_ptr<const PaintingRecipe>> PaintingRecipeLoader::Parse(
    const nlohmann::json& root, const std::filesystem::path& file) {
  using R = engine::Result<std::shared_ptr<const PaintingRecipe>>;
  try {
    if (!root.is_object())
      JsonReader::FailFile(file,
                           fmt::format("expected an object, found {}", JsonReader::KindOf(root)));
    JsonReader in(file, root);
    in.RejectUnknownKeys(
        {"format", "template", "title", "reward", "size", "background", "elements"});
    // The version is settled before the other values are read, so they are interpreted by the
    // rules of this format only.
    const int format = in.Int("format");
    if (format != kFormat)
      in.Fail("format",
              fmt::format("unsupported version {} (this game reads {})", format, kFormat));
    auto r = std::make_shared<PaintingRecipe>();
    r->file = file;
    r->templateName = in.String("template");
    if (r->templateName.empty()) in.Fail("template", "a template name is never empty");
    r->title = in.String("title");
    if (r->title.empty()) in.Fail("title", "a title is never empty");
    r->reward = in.Int("reward");
    if (r->reward < 0) in.Fail("reward", "a reward is never below 0");
    // Asked first so that an absent size is reported as missing and not as out of range.
    if (!in.Has("size")) in.Fail("size", "the field is missing");
    const glm::vec2 size = in.Vec2("size", {});
    // Comparing with floor refuses fractions: 512.5 differs from 512. Whole numbers up to 4096 are
    // exact in a float, so the casts below lose nothing.
    if (size.x < 8 || size.y < 8 || size.x > 4096 || size.y > 4096 ||
        size.x != std::floor(size.x) || size.y != std::floor(size.y))
      in.Fail("size", "expected [width, height] in whole pixels from 8 to 4096");
    r->width = static_cast<int>(size.x);
    r->height = static_cast<int>(size.y);
    const nlohmann::json& bg = in.Object("background");
    // The nested reader carries the parent's field name, so an error in "top" or "bottom" points
    // into the background.
    JsonReader b(file, bg, in.FieldName("background"));
    b.RejectUnknownKeys({"top", "bottom"});
    r->backgroundTop = ColorField(b, "top");
    r->backgroundBottom = ColorField(b, "bottom");
    const nlohmann::json& elements = in.Array("elements");
    if (elements.empty()) in.Fail("elements", "a painting needs at least one element");
    // The raster stores element i as i + 1 in a uint8_t. With 100 elements the highest id is 100;
    // a limit above 255 would make ids wrap and collide.
    if (elements.size() > static_cast<size_t>(PaintingRecipe::kMaxElements))
      in.Fail("elements", fmt::format("{} elements, more than the {} a painting may have",
                                      elements.size(), PaintingRecipe::kMaxElements));
    // The file's order must be kept: it is the painting order, where later elements cover earlier
    // ones, and it fixes each element's index.
    for (size_t i = 0; i < elements.size(); ++i) {
      // The path ends in the zero-based index, so the fourth element is reported as /3.
      const std::string where = fmt::format("{}/{}", in.FieldName("elements"), i);
      if (!elements[i].is_object())
        JsonReader::FailFile(file, fmt::format("field '{}': expected an object, found {}", where,
                                               JsonReader::KindOf(elements[i])));
      JsonReader e(file, elements[i], where);
      PaintElementRecipe el;
      el.color = ColorField(e, "color");
      el.shape = ReadShape(e, elements[i]);
      r->elements.push_back(std::move(el));
    }
    return R::Success(std::move(r));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

// Paintings are loaded in list order, which later becomes the numbering of their elements. The
// collections are gathered in a local vector, so a failure part way returns the error alone.
engine::Result<std::vector<PaintingCollectionRecipe>> PaintingRecipeLoader::LoadLibrary(
    const std::filesystem::path& dir) {
  using R = engine::Result<std::vector<PaintingCollectionRecipe>>;
  const std::filesystem::path listFile = dir / kCollectionsFile;
  try {
    const nlohmann::json root = JsonReader::ParseFile(listFile);
    if (!root.is_object())
      JsonReader::FailFile(listFile,
                           fmt::format("expected an object, found {}", JsonReader::KindOf(root)));
    JsonReader in(listFile, root);
    in.RejectUnknownKeys({"format", "collections"});
    const int format = in.Int("format");
    if (format != kFormat)
      in.Fail("format",
              fmt::format("unsupported version {} (this game reads {})", format, kFormat));
    const nlohmann::json& list = in.Array("collections");
    if (list.empty()) in.Fail("collections", "at least one collection is needed");
    std::vector<PaintingCollectionRecipe> out;
    // Declared outside the loop so that a clash between two collections is found too. Collection
    // titles are not compared.
    std::set<std::string> templates, titles;
    for (size_t c = 0; c < list.size(); ++c) {
      const std::string where = fmt::format("collections/{}", c);
      if (!list[c].is_object())
        JsonReader::FailFile(listFile, fmt::format("field '{}': expected an object", where));
      JsonReader col(listFile, list[c], where);
      col.RejectUnknownKeys({"title", "paintings"});
      PaintingCollectionRecipe collection;
      collection.title = col.String("title");
      const nlohmann::json& names = col.Array("paintings");
      if (names.empty()) col.Fail("paintings", "a collection needs at least one painting");
      for (size_t p = 0; p < names.size(); ++p) {
        if (!names[p].is_string())
          col.Fail("paintings", fmt::format("entry {}: expected a file name", p));
        // An entry "boat" loads dir/boat.json. Load reports through its Result instead of
        // throwing, hence the test below. Naming one file twice parses it twice and then fails on
        // the repeated template name.
        auto recipe = Load(dir / (names[p].get<std::string>() + ".json"));
        if (!recipe) return R::Failure(recipe.error);
        const PaintingRecipe& rp = *recipe.value;
        // The progress keys are formed from the template name and the end test compares
        // titles, so two paintings may share neither.
        if (!templates.insert(rp.templateName).second)
          return R::Failure(
              fmt::format("{}: field 'template': the template name \"{}\" is used "
                          "by another painting",
                          rp.file.string(), rp.templateName));
        if (!titles.insert(rp.title).second)
          return R::Failure(
              fmt::format("{}: field 'title': the title \"{}\" is used by another "
                          "painting",
                          rp.file.string(), rp.title));
        // The recipe is shared, not copied.
        collection.paintings.push_back(recipe.value);
      }
      out.push_back(std::move(collection));
    }
    return R::Success(std::move(out));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
