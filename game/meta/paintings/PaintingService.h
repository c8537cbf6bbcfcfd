#pragma once
// The painting collections and the one sequence that numbers every element of every painting:
// collection order, then painting order, then element order. Paint ball k carries the colour
// of element k and fills it.
//
// The library is read from assets/paintings/ (docs/paintings.md) when the scene is built. A
// library that fails to load leaves the painting meta off for the run: IsAvailable() is false,
// LoadError() says why, no special worm is made and nothing saved is touched.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/meta/paintings/PaintingObject.h"

namespace game {

class PaintingCollection {
 public:
  std::string title;
  std::vector<engine::Ref<PaintingObject>> paintings;

  const std::string& Title() const { return title; }
  // A new copy on every call: a caller may replace entries without touching the collection.
  std::vector<PaintingObject*> Paintings() const;
};

class PaintingService : public Singleton<PaintingService> {
 public:
  static constexpr const char* kTag = "PAINTING::: ";

  // Reads and rasterises the library and builds one inactive template per painting under
  // this object. Returns false (and logs the file and the field) when any of it is bad.
  bool LoadLibrary(const std::filesystem::path& dir);
  bool Build(const std::vector<PaintingCollectionRecipe>& library);
  bool IsAvailable() const { return available_; }
  const std::string& LoadError() const { return loadError_; }

  // The flat list and the total, built once.
  void Initialize();
  int TotalItemCount() const { return totalItemCount_; }
  bool CollectionPainted() const { return collectionPainted_; }
  void SetCollectionPainted(bool painted) { collectionPainted_ = painted; }
  const std::vector<PaintingCollection>& GetCollections() const { return collections_; }
  // The flat painting list (templates).
  std::vector<PaintingObject*> FlatPaintings() const;
  int PaintingCount() const { return static_cast<int>(paintings_.size()); }
  PaintingObject* PaintingAt(int flatIndex) const;

  // The element of a flat index: 0 or below is the first element, past the last is none.
  std::optional<PaintElementData> GetPaintItemData(int itemIndex) const;
  // The flat painting index holding a flat element index; past the end the last painting.
  int ItemIndexToPaintingIndex(int itemIdx) const;
  // The first flat element index of a painting.
  int FirstItemIndexOf(int paintingIndex) const;
  // Whether a painting (template or instance) is the last painting of the last collection,
  // compared by title as the sequence's end test is.
  bool IsSequenceEnd(const PaintingObject& painting) const;

 private:
  std::vector<PaintingCollection> collections_;
  std::vector<engine::Ref<PaintingObject>> paintings_;
  int totalItemCount_ = 0;
  bool isInitialized_ = false;
  bool collectionPainted_ = false;
  bool available_ = false;
  std::string loadError_;
};

}  // namespace game
