/*
 * Lets tests state a painting library as bare element counts and run it through the real recipe
 * parser and service. Library turns the counts into recipes, MakeService builds a service from
 * them, and Instance, Frames and Seconds drive what the test does with it. The store belongs to
 * the fixture's engine and is also set as the global instance while a test lives, so saved values
 * can be prepared and read directly.
 */
#pragma once
// A headless engine (fixed 1/60 s frames) with a key-value store, and small painting
// libraries made in code: painting p of a library has counts[p] round elements in a row,
// element e coloured (p / 10, e / 100, 0.5).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/meta/paintings/PaintingService.h"

namespace metatest {

inline glm::vec4 ElementColor(int painting, int element) {
  return {painting / 10.0f, element / 100.0f, 0.5f, 1.0f};
}

inline std::shared_ptr<const game::PaintingRecipe> RowRecipe(const std::string& name, int count,
                                                             int painting) {
  // Made as an explicit array so that a count of 0 yields an empty list and not a JSON null.
  nlohmann::json els = nlohmann::json::array();
  for (int e = 0; e < count; ++e) {
    const glm::vec4 c = ElementColor(painting, e);
    els.push_back({{"shape", "circle"},
                   {"center", {(e + 0.5) / count, 0.5}},
                   {"radius", 0.4 / count},
                   {"color", engine::ToHexColor(c, false)}});
  }
  nlohmann::json r = {{"format", 1},
                      {"template", name},
                      {"title", name + " title"},
                      {"reward", 50},
                      {"size", {24 * count, 32}},
                      {"background", {{"top", "#ffffff"}, {"bottom", "#ffffff"}}},
                      {"elements", els}};
  auto recipe = game::PaintingRecipeLoader::Parse(r, name + ".json");
  EXPECT_TRUE(recipe) << recipe.error;
  return recipe.value;
}

// Collections of paintings with the given element counts.
inline std::vector<game::PaintingCollectionRecipe> Library(
    const std::vector<std::vector<int>>& collections) {
  std::vector<game::PaintingCollectionRecipe> out;
  // Runs on across collections, so {{2, 2}, {2, 2}} gives P0 to P3 and names, and the saved keys
  // built from them, don't clash.
  int p = 0;
  for (size_t c = 0; c < collections.size(); ++c) {
    game::PaintingCollectionRecipe col;
    col.title = "Collection " + std::to_string(c);
    for (int count : collections[c]) {
      col.paintings.push_back(RowRecipe("P" + std::to_string(p), count, p));
      ++p;
    }
    out.push_back(std::move(col));
  }
  return out;
}

class MetaTest : public ::testing::Test {
 protected:
  MetaTest() { engine::KeyValueStore::SetInstance(&store); }
  // Runs before the members are destroyed, so the global instance is cleared while the engine that
  // owns the store still exists.
  ~MetaTest() override { engine::KeyValueStore::SetInstance(nullptr); }

  game::PaintingService* MakeService(const std::vector<std::vector<int>>& collections) {
    auto* s = engine::GameObject::Create("PaintingService")->AddComponent<game::PaintingService>();
    EXPECT_TRUE(s->Build(Library(collections))) << s->LoadError();
    return s;
  }
  // An instance of a template, active, as the screens make them.
  game::PaintingObject* Instance(game::PaintingObject* templ, engine::Transform* parent = nullptr) {
    auto* p = engine::Instantiate(*templ, parent);
    p->gameObject().SetActive(true);
    return p;
  }
  void Frames(int n) { engine.RunFrames(n); }
  // Adding 0.5 rounds to the nearest frame; a bare cast would lose one whenever the product came
  // out slightly under a whole number.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  game::GameContext context;
  engine::LogCapture logs;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  // Must be declared after engine, since members are initialised in order and this one is a
  // reference to a module added to it.
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
};

}  // namespace metatest
