/*
 * Builds the gallery and painting screens and leads from one to the other. Create lays out the
 * objects and wires the buttons; Start then fills the gallery with one row per collection from the
 * painting service, or shows why it cannot. Loading a row clones each template into a button, and
 * a tap sends the template through ArtworkCanvas to the painting screen. Opening the gallery
 * rereads saved progress into those clones instead of building them again.
 */
#include "game/meta/paintings/PaintingGallery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/services/RewardedAdButton.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {
constexpr float kSlot = 220.0f;
constexpr float kGap = 30.0f;
constexpr float kRowHeight = kSlot + 110.0f;
}  // namespace

void PaintingCollectionUI::Load(const PaintingCollection& collection) {
  if (auto* t = titleText.get()) t->SetText(collection.Title());
  RectTransform* grid = layoutGroup.get();
  const std::vector<PaintingObject*> templates = collection.Paintings();
  // The row is centred on 0: three slots are 3 × 250 - 30 = 720 wide, with centres at -250, 0 and
  // 250.
  const float width = static_cast<float>(templates.size()) * (kSlot + kGap) - kGap;
  for (size_t j = 0; j < templates.size(); ++j) {
    PaintingObject* templ = templates[j];
    auto* slot =
        UIFactory::CreateButton("Slot", grid, {kSlot, kSlot}, "", {0.98f, 0.93f, 0.82f, 1});
    slot->rectTransform()->SetAnchoredPosition(
        {-width / 2 + kSlot / 2 + static_cast<float>(j) * (kSlot + kGap), 0});
    // The listener keeps a Ref and tests it on each tap, and it hands on the template, not the
    // clone shown in the slot.
    engine::Ref<PaintingObject> tref(templ);
    slot->onClick.AddListener(
        [tref] {
          if (ArtworkCanvas* canvas = ArtworkCanvas::Instance())
            if (PaintingObject* t = tref.get()) canvas->ShowPainting(t);
        },
        this);
    // The copy shares the template's recipe and raster but draws into its own texture, so the
    // slots do not affect each other's pixels.
    PaintingObject* instance = engine::Instantiate(*templ, &slot->transform());
    if (RectTransform* r = RectTransform::Of(instance->gameObject()))
      r->SetStretch({12, 12}, {-12, -12});
    instance->gameObject().SetActive(true);
    // Read through the clone, because the storage key is formed from the object's name and the
    // template's name would form another key.
    instance->UpdatePaintItems();
    // Completed: the end of the sequence, and only that, marks the sequence painted (inside).
    instance->IsCompleted();
    paintings_.emplace_back(instance);
  }
}

void PaintingCollectionUI::UpdatePaintings() {
  for (auto& p : paintings_)
    if (PaintingObject* q = p.get()) q->UpdatePaintItems();
}

// Call once: rows are appended without clearing, and outside the control group each call lowers
// the back button by another 150.
void PaintingGallery::Initialize(const std::vector<PaintingCollection>& collections) {
  RectTransform* group = collectionsGroup.get();
  float y = 440.0f;  // under the back button, which the currency variant moves down
  for (const PaintingCollection& c : collections) {
    engine::GameObject* row = UIFactory::CreateUIObject("Collection_" + c.Title(), group);
    RectTransform::Of(*row)->SetAnchoredPosition({0, y});
    RectTransform::Of(*row)->SetSizeDelta({1000, kRowHeight});
    auto* ui = row->AddComponent<PaintingCollectionUI>();
    auto* title = UIFactory::CreateText("Title", RectTransform::Of(*row), {900, 70}, c.Title(), 52,
                                        engine::ui::FontStyle::Bold);
    title->rectTransform()->SetAnchoredPosition({0, kSlot / 2 + 45});
    ui->titleText = engine::Ref<engine::ui::Text>(title);
    engine::GameObject* grid = UIFactory::CreateUIObject("Grid", RectTransform::Of(*row));
    // Both Refs must be set before Load, which parents the slots to layoutGroup and writes the
    // title through titleText.
    ui->layoutGroup = engine::Ref<RectTransform>(RectTransform::Of(*grid));
    ui->Load(c);
    collectionUIs_.emplace_back(ui);
    // Rows step down by 330 + 40 = 370, so the first three sit at 440, 70 and -300.
    y -= kRowHeight + 40.0f;
  }
  // Takes the button from 840, set in Create, to 690.
  if (auto* b = backButton.get(); b && !ABTestManager::CurrencyTest.IsControlGroup())
    if (RectTransform* r = RectTransform::Of(*b))
      r->SetAnchoredPositionY(r->anchoredPosition().y - 150.0f);
}

void PaintingGallery::Open() {
  // Progress may have changed while the gallery was hidden, so the rows refresh on each opening.
  gameObject().SetActive(true);
  for (auto& row : collectionUIs_)
    if (PaintingCollectionUI* r = row.get()) r->UpdatePaintings();
}

void PaintingGallery::Hide() {
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------

ArtworkCanvas* ArtworkCanvas::Create(RectTransform* canvas) {
  engine::GameObject* root = UIFactory::CreateUIObject("ArtworkCanvas", canvas);
  RectTransform::Of(*root)->SetStretch();
  auto* art = root->AddComponent<ArtworkCanvas>();
  // The gallery.
  engine::GameObject* galleryObj =
      UIFactory::CreateUIObject("PaintingGallery", RectTransform::Of(*root));
  RectTransform* g = RectTransform::Of(*galleryObj);
  g->SetStretch();
  auto* gallery = galleryObj->AddComponent<PaintingGallery>();
  auto* bg = UIFactory::CreateImage("Backdrop", g, {100, 100}, "", {0.2f, 0.24f, 0.38f, 0.97f});
  bg->rectTransform()->SetStretch();
  auto* heading =
      UIFactory::CreateText("Heading", g, {900, 120}, "Gallery", 84, engine::ui::FontStyle::Bold);
  heading->rectTransform()->SetAnchoredPosition({0, 840});
  engine::GameObject* rows = UIFactory::CreateUIObject("Collections", g);
  // Initialize puts its rows under this object, so the Ref must be set before Start runs.
  gallery->collectionsGroup = engine::Ref<RectTransform>(RectTransform::Of(*rows));
  auto* unavailable = UIFactory::CreateText("Unavailable", g, {900, 400}, "", 40);
  unavailable->gameObject().SetActive(false);
  gallery->unavailableText = engine::Ref<engine::ui::Text>(unavailable);
  auto* close = UIFactory::CreateButton("Close", g, {240, 110}, "Back", {0.35f, 0.45f, 0.7f, 1});
  close->rectTransform()->SetAnchoredPosition({-380, 840});
  close->onClick.AddListener([gallery] { gallery->OnCloseButton(); }, gallery);
  gallery->backButton = engine::Ref<engine::GameObject>(&close->gameObject());
  art->gallery = engine::Ref<PaintingGallery>(gallery);
  // The painting screen above it, with the extra balls.
  PaintUI* ui = PaintUI::Create(RectTransform::Of(*root));
  art->paintingUI = engine::Ref<PaintUI>(ui);
  auto* extra = UIFactory::CreateButton("ExtraBalls", RectTransform::Of(ui->gameObject()),
                                        {360, 120}, "", {0.95f, 0.55f, 0.2f, 1});
  extra->rectTransform()->SetAnchoredPosition({0, -900});
  // The text here is a first value; ShowPainting rewrites it from EXTRA_BALL_COUNT.
  auto* label = UIFactory::CreateText("Label", extra->rectTransform(), {340, 100}, "+8", 44,
                                      engine::ui::FontStyle::Bold);
  art->extraBallCountText = engine::Ref<engine::ui::Text>(label);
  auto* ad = extra->gameObject().AddComponent<RewardedAdButton>();
  ad->placementID = RewardedAdPlacementID::EXTRA_PAINTBALL_RV;
  // The balls are paid from the ad's success event; no click listener is added to this button
  // here.
  ad->onSuccess.AddListener([art] { art->OnRewardedAdSuccess(); }, art);
  galleryObj->SetActive(false);
  return art;
}

// Three cases: an available service fills the gallery, an unavailable one shows its LoadError, and
// a missing one shows a fixed message. The rows are built here while the gallery is still hidden,
// so Open just has to refresh them.
void ArtworkCanvas::Start() {
  PaintingService* service = PaintingService::Instance();
  if (PaintingGallery* g = gallery.get()) {
    if (service && service->IsAvailable()) {
      g->Initialize(service->GetCollections());
    } else if (auto* t = g->unavailableText.get()) {
      t->SetText("The paintings could not be loaded this time.\n" +
                 (service ? service->LoadError() : std::string("No painting service.")));
      t->gameObject().SetActive(true);
    }
  }
  if (PaintUI* ui = paintingUI.get()) ui->gameObject().SetActive(false);
}

void ArtworkCanvas::OpenGallery() {
  if (PaintingGallery* g = gallery.get()) g->Open();
}

void ArtworkCanvas::ShowPainting(PaintingObject* templ) {
  if (auto* t = extraBallCountText.get()) t->SetText("+" + std::to_string(EXTRA_BALL_COUNT));
  if (PaintUI* ui = paintingUI.get()) ui->ShowPainting(templ);
}

// Passes 8 to the jar; without a jar the call does nothing.
void ArtworkCanvas::OnRewardedAdSuccess() {
  if (PaintsJar* jar = PaintsJar::Instance()) jar->PaintingExtraBalls(EXTRA_BALL_COUNT);
}

}  // namespace game
