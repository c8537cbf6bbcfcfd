/*
 * Casts a grid of rays down onto an island's collider, keeps the hits as indexed cells, and runs
 * the cheat panel for the worm reserve and island completion. The gridder fills its list once, on
 * Start or on the first query if that comes sooner, so surface and cellSize have to be set before
 * then. Painting a cell is announced through an event held by the current GameContext. The menu is
 * wired up in Build, finds the WormShooter in Start, and parses a typed count before handing it
 * over.
 */
#include "game/meta/islands/IslandGrid.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameContext.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/WormShooter.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

struct GridEvents {
  GameEvent<IslandGridCell*, bool> cellPainted;
};

}  // namespace

GameEvent<IslandGridCell*, bool>& IslandGridCell::OnCellPainted() {
  return GameContext::Current().Slot<GridEvents>().cellPainted;
}

// Changes nothing in the cell itself: it tells the listeners which cell is meant by passing its
// own address.
void IslandGridCell::Paint(bool instantPaint) {
  OnCellPainted().InvokeEvent(this, instantPaint);
}

void MetaIslandGridder::LoadPositions() {
  if (positionsLoaded_) return;
  cells_.clear();
  // The flag goes up before the checks, so a gridder with no surface, or a cell size that is not
  // positive, stays empty and does not try again.
  positionsLoaded_ = true;
  if (!surface || !(cellSize > 0.0f)) return;
  const engine::Bounds b = surface->worldBounds();
  const glm::vec3 c = b.center(), e = b.extents();
  const float s = cellSize;
  // Rounded up so that the grid spans the full width: a half-width of 1.2 with cells of 0.5 gives
  // 2.4 / 0.5 = 4.8, so 5 columns. Even rows then have centres from -0.95 to 1.05 about the
  // middle, odd rows from 0.95 to -1.05.
  const int columns = static_cast<int>(std::ceil(2.0f * e.x / s));
  const int rows = static_cast<int>(std::ceil(2.0f * e.z / s));
  for (int r = 0; r < rows; ++r) {
    const float z = c.z + e.z - s / 2.0f - static_cast<float>(r) * s;
    for (int k = 0; k < columns; ++k) {
      // The rows snake: even ones from the low-x edge, odd ones from the high-x edge.
      const float x = r % 2 == 0 ? c.x - e.x + s / 2.0f + static_cast<float>(k) * s
                                 : c.x + e.x - s / 2.0f - static_cast<float>(k) * s;
      engine::RaycastHit hit;
      // The ray starts 5 units above the top of the bounds and reaches 100 down. A miss adds no
      // cell, and the index is the list's size at that moment, so indices run without gaps and
      // equal the position in cells_.
      if (surface->Raycast({x, c.y + e.y + 5.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 100.0f))
        cells_.emplace_back(static_cast<int>(cells_.size()), hit.point);
    }
  }
}

const std::vector<IslandGridCell>& MetaIslandGridder::Cells() {
  LoadPositions();
  return cells_;
}

// With 10 cells, index 23 gives cell 3. The pointer goes into cells_, which is not refilled after
// its first load, so it holds for as long as the gridder lives.
IslandGridCell* MetaIslandGridder::GetCellAt(int index) {
  LoadPositions();
  if (cells_.empty()) return nullptr;
  if (index < 0) return &cells_.front();
  return &cells_[static_cast<size_t>(index) % cells_.size()];
}

// The bounds are taken in boundsTransform's local space, so each cell is moved into that space
// before the test. Points on an edge count as inside.
std::vector<IslandGridCell*> MetaIslandGridder::GetCellsInBound(
    const engine::Bounds& bounds, const engine::Transform& boundsTransform) {
  LoadPositions();
  std::vector<IslandGridCell*> out;
  for (IslandGridCell& cell : cells_) {
    glm::vec3 p = boundsTransform.InverseTransformPoint(cell.Position);
    // With the centre's height the y test passes for bounds whose min is not above their max, so
    // cells are picked by x and z alone.
    p.y = bounds.center().y;
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z)
      out.push_back(&cell);
  }
  return out;
}

// --- cheat panel ---

std::optional<int> MetaCheatMenu::ParseWormCount(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  if (*begin == '\0') return std::nullopt;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so a value left by an earlier call would
  // get a good number refused.
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  while (end && *end == ' ') ++end;
  // "12 " gives 12, while "12a" stops at the a and "abc" stops where it began, so both are
  // refused. The ceiling also keeps the later cast to int exact.
  if (errno != 0 || !end || *end != '\0' || v > INT_MAX / 2) return std::nullopt;
  // A negative reserve would be fired as if it were worms: refused like a word.
  if (v < 0) return std::nullopt;
  return static_cast<int>(v);
}

void MetaCheatMenu::Start() {
  if (auto* services = MetaServices::Instance()) wormShooter_ = services->GetService<WormShooter>();
  UpdateInputs();
}

void MetaCheatMenu::OnOpenButton() {
  if (content) content->SetActive(true);
  // The reserve may have changed while the panel was closed, so the field is filled again on
  // opening.
  UpdateInputs();
}

void MetaCheatMenu::OnCloseButton() {
  if (content) content->SetActive(false);
}

void MetaCheatMenu::UpdateInputs() {
  if (wormCountInput && wormShooter_)
    wormCountInput->SetText(std::to_string(wormShooter_->BulletReserveCount()));
}

void MetaCheatMenu::OnWormCountEdited() {
  if (!wormCountInput || !wormShooter_) return;
  const std::optional<int> count = ParseWormCount(wormCountInput->text());
  if (!count) {
    engine::log::Error("Island cheats: \"{}\" is not a worm count (a whole number, 0 or more)",
                       wormCountInput->text());
    // Puts the current reserve back in place of the refused text.
    UpdateInputs();
    return;
  }
  wormShooter_->SetWormBulletCount(*count);
}

void MetaCheatMenu::OnCompleteIslandButton() {
  if (auto* services = MetaServices::Instance())
    if (auto* manager = services->GetService<MetaIslandsManager>()) {
      // Half a second passes before the callback runs, and the manager may be gone by then, hence
      // a Ref instead of the bare pointer. The island is looked up in the callback, so it is the
      // one current at that time, not at the press.
      engine::Ref<MetaIslandsManager> ref(manager);
      AfterReal(0.5f, [ref] {
        if (MetaIslandsManager* m = ref.get())
          if (MetaIsland* island = m->CurrentIsland()) island->CompleteIslandCheat();
      });
    }
  OnCloseButton();
}

MetaCheatMenu* MetaCheatMenu::Build(engine::ui::RectTransform* canvas,
                                    std::function<void()> openProps) {
  using engine::ui::RectTransform;
  using engine::ui::UIFactory;
  engine::GameObject* root = UIFactory::CreateUIObject("MetaCheatMenu", canvas);
  UIStyle::Stretch(RectTransform::Of(*root));
  auto* menu = root->AddComponent<MetaCheatMenu>();
  engine::Ref<MetaCheatMenu> ref(menu);
  engine::ui::Button* open = UIStyle::Button("IslandCheatsButton", RectTransform::Of(*root),
                                             {150.0f, 90.0f}, "Cheats", UIStyle::kDisabled);
  UIStyle::Place(RectTransform::Of(open->gameObject()), {0.0f, 1.0f}, {110.0f, -70.0f});
  open->onClick.AddListener([ref] {
    if (MetaCheatMenu* m = ref.get()) m->OnOpenButton();
  });
  UIStyle::Panel panel =
      UIStyle::RoundedPanel("IslandCheats", RectTransform::Of(*root), {620.0f, 360.0f});
  UIStyle::Place(panel.root, {0.5f, 0.5f}, {0.0f, 0.0f});
  // Content is the panel and not the root, so closing it leaves the open button and this component
  // active.
  menu->content = &panel.root->gameObject();
  engine::ui::Image* back = UIFactory::CreateImage("WormCountInput", panel.root, {400.0f, 90.0f},
                                                   "RoundedRect", UIStyle::kWhite);
  UIStyle::Place(back->rectTransform(), {0.5f, 1.0f}, {0.0f, -80.0f});
  menu->wormCountInput = back->gameObject().AddComponent<engine::ui::InputField>();
  engine::ui::Text* text =
      UIFactory::CreateText("Text", back->rectTransform(), {400.0f, 90.0f}, "", 48);
  text->SetColor(UIStyle::kInk);
  // The text covers the whole field, so it is kept out of raycasts to let presses reach the field
  // behind it.
  text->SetRaycastTarget(false);
  menu->wormCountInput->SetTextComponent(text);
  // Nine digits reach 999999999 at most, below the parser's ceiling of 1073741823.
  menu->wormCountInput->SetCharacterLimit(9);
  menu->wormCountInput->onEndEdit.AddListener([ref](const std::string&) {
    if (MetaCheatMenu* m = ref.get()) m->OnWormCountEdited();
  });
  engine::ui::Button* complete = UIStyle::Button("CompleteIsland", panel.root, {400.0f, 90.0f},
                                                 "Complete island", UIStyle::kOffer);
  UIStyle::Place(RectTransform::Of(complete->gameObject()), {0.5f, 1.0f}, {0.0f, -190.0f});
  complete->onClick.AddListener([ref] {
    if (MetaCheatMenu* m = ref.get()) m->OnCompleteIslandButton();
  });
  engine::ui::Button* close =
      UIStyle::Button("CloseCheats", panel.root, {200.0f, 80.0f}, "Close", UIStyle::kDisabled);
  UIStyle::Place(RectTransform::Of(close->gameObject()), {0.5f, 1.0f}, {0.0f, -290.0f});
  close->onClick.AddListener([ref] {
    if (MetaCheatMenu* m = ref.get()) m->OnCloseButton();
  });
  if (openProps) {
    engine::ui::Button* props =
        UIStyle::Button("PropsScene", panel.root, {200.0f, 80.0f}, "Props", UIStyle::kGo);
    UIStyle::Place(RectTransform::Of(props->gameObject()), {0.0f, 1.0f}, {120.0f, -290.0f});
    props->onClick.AddListener(std::move(openProps));
  }
  menu->content->SetActive(false);
  return menu;
}

}  // namespace game
