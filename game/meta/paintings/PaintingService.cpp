/*
 * Builds the painting templates from the loaded recipes and maps the flat element index to a
 * painting and back. LoadLibrary feeds Build, which rasterises the recipes, creates one inactive
 * object per painting and calls Initialize to flatten the collections. The index lookups then walk
 * that flat list, so they give useful answers only after a successful Build.
 */
#include "game/meta/paintings/PaintingService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIFactory.h"

namespace game {

std::vector<PaintingObject*> PaintingCollection::Paintings() const {
  std::vector<PaintingObject*> out;
  for (const auto& p : paintings) out.push_back(p.get());
  return out;
}

bool PaintingService::LoadLibrary(const std::filesystem::path& dir) {
  auto lib = PaintingRecipeLoader::LoadLibrary(dir);
  if (!lib) {
    available_ = false;
    loadError_ = lib.error;
    engine::log::Error("{}{}; the paintings are off for this run", kTag, loadError_);
    return false;
  }
  return Build(lib.value);
}

bool PaintingService::Build(const std::vector<PaintingCollectionRecipe>& library) {
  // Every painting is rasterised before anything is built, so a bad one leaves nothing half made.
  std::vector<std::vector<std::shared_ptr<const PaintingRaster>>> rasters;
  for (const auto& c : library) {
    // A row is added per collection, which keeps rasters[c][p] in step with
    // library[c].paintings[p] in the second pass.
    rasters.emplace_back();
    for (const auto& recipe : c.paintings) {
      auto r = RasterisePainting(*recipe);
      if (!r) {
        available_ = false;
        loadError_ = r.error;
        engine::log::Error("{}{}; the paintings are off for this run", kTag, loadError_);
        return false;
      }
      rasters.back().push_back(r.value);
    }
  }
  // The loader already refuses an empty list; this covers callers that pass a library straight to
  // Build.
  if (library.empty()) {
    available_ = false;
    loadError_ = "no painting collection";
    return false;
  }
  collections_.clear();
  for (size_t c = 0; c < library.size(); ++c) {
    PaintingCollection collection;
    collection.title = library[c].title;
    for (size_t p = 0; p < library[c].paintings.size(); ++p) {
      const auto& recipe = library[c].paintings[p];
      engine::GameObject* go =
          engine::ui::UIFactory::CreateUIObject(recipe->templateName, &transform());
      go->SetActive(false);  // a template: only its instances are shown
      auto* painting = go->AddComponent<PaintingObject>();
      painting->SetRecipe(recipe, rasters[c][p]);
      collection.paintings.emplace_back(painting);
    }
    collections_.push_back(std::move(collection));
  }
  available_ = true;
  loadError_.clear();
  // Initialize returns at once while the flag is set, so without this reset a second Build would
  // keep the previous flat list and total.
  isInitialized_ = false;
  Initialize();
  return true;
}

void PaintingService::Initialize() {
  if (isInitialized_) return;
  paintings_.clear();
  totalItemCount_ = 0;
  for (const auto& c : collections_)
    for (const auto& p : c.paintings) paintings_.push_back(p);
  for (const auto& p : paintings_) totalItemCount_ += p->ItemCount();
  isInitialized_ = true;
}

std::vector<PaintingObject*> PaintingService::FlatPaintings() const {
  std::vector<PaintingObject*> out;
  for (const auto& p : paintings_) out.push_back(p.get());
  return out;
}

PaintingObject* PaintingService::PaintingAt(int flatIndex) const {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (flatIndex < 0 || flatIndex >= PaintingCount()) return nullptr;
  return paintings_[static_cast<size_t>(flatIndex)].get();
}

std::optional<PaintElementData> PaintingService::GetPaintItemData(int itemIndex) const {
  if (paintings_.empty()) return std::nullopt;
  if (itemIndex <= 0) return paintings_.front()->GetPaintItemData(0);
  // Each painting passed takes its count off the index. With counts 3 and 5, index 4 becomes 1,
  // the second painting's element 1; index 8 runs off the end and yields none.
  for (const auto& p : paintings_) {
    if (itemIndex < p->ItemCount()) return p->GetPaintItemData(itemIndex);
    itemIndex -= p->ItemCount();
  }
  return std::nullopt;
}

int PaintingService::ItemIndexToPaintingIndex(int itemIdx) const {
  int sum = 0;
  for (size_t i = 0; i < paintings_.size(); ++i) {
    sum += paintings_[i]->ItemCount();
    // Strictly greater, because a painting's last index is one below the running sum: with counts
    // 3 and 5, index 3 fails 3 > 3 and lands in painting 1.
    if (sum > itemIdx) return static_cast<int>(i);
  }
  // An empty list also answers 0, so check the result through PaintingAt, which returns null
  // there.
  return paintings_.empty() ? 0 : static_cast<int>(paintings_.size()) - 1;
}

int PaintingService::FirstItemIndexOf(int paintingIndex) const {
  int sum = 0;
  // An index past the last painting gives the total count, and a negative one gives 0.
  for (int i = 0; i < paintingIndex && i < PaintingCount(); ++i)
    sum += paintings_[static_cast<size_t>(i)]->ItemCount();
  return sum;
}

bool PaintingService::IsSequenceEnd(const PaintingObject& painting) const {
  if (collections_.empty() || collections_.back().paintings.empty()) return false;
  const PaintingObject* last = collections_.back().paintings.back().get();
  return last && last->Title() == painting.Title();
}

}  // namespace game
