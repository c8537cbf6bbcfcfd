/*
 * Draws a Color Box level and moves its pictures, asking model_ for the decisions and telling it
 * when a picture lands. Loading a level with ColorBoxData clears the old pictures, installs the
 * hooks in ChallengeModes, starts the model and builds the shown boxes and the slots. A tap then
 * goes through CanGetWorm, the worm's exit through WormReleased, and the end of its flight back
 * into the model. A completed box is removed and its successor slides in, and that arrival hands
 * parked worms over. Views are found by the model's box and slot indices. CheckOutcome turns a
 * changed outcome into the level's event.
 */
#include "game/challenges/ContainerManager.h"

#include <algorithm>
#include <cctype>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/ChallengeModes.h"
#include "game/challenges/ChallengeRun.h"
#include "game/challenges/ChallengeWarning.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/ui/UIWorldPosition.h"

namespace game {
namespace {

using engine::ui::RectTransform;

constexpr glm::vec2 kBoxSize{300.0f, 150.0f};
constexpr float kPlaceX = 170.0f;
// Start of a sliding box, far left of both places (-170 and 170), so a new box enters from the
// left whichever place it takes.
constexpr float kWaitX = -900.0f;
constexpr float kSlotSize = 110.0f;
constexpr float kSlotGap = 70.0f;
constexpr float kPictureSize = 90.0f;

}  // namespace

// Lowers the name's case and returns the first colour word found anywhere in it. The table's order
// decides between several hits: "Red_Blue" gives Blue, because blue is tried before red.
ContainerType ContainerManager::TypeFromMaterialName(std::string name) {
  // The cast matters: tolower is undefined for negative values, which a plain char outside ASCII
  // may hold.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::pair<const char*, ContainerType> order[] = {
      {"purple", ContainerType::Purple}, {"blue", ContainerType::Blue},
      {"red", ContainerType::Red},       {"green", ContainerType::Green},
      {"teal", ContainerType::Teal},     {"yellow", ContainerType::Yellow}};
  for (const auto& [word, type] : order)
    if (name.find(word) != std::string::npos) return type;
  return ContainerType::None;
}

ContainerType ContainerManager::GetTypeFromWormMat(const Worm* worm) {
  if (!worm) return ContainerType::None;
  const std::shared_ptr<engine::Material> m = worm->GetWormMat();
  return m ? TypeFromMaterialName(m->name()) : ContainerType::None;
}

// Purple has no case of its own and shares the default with None, so a worm of unknown colour is
// drawn violet.
glm::vec4 ContainerManager::GetWormColor(ContainerType type) {
  switch (type) {
    case ContainerType::Blue:
      return {0.23f, 0.55f, 1.0f, 1.0f};
    case ContainerType::Red:
      return {1.0f, 0.23f, 0.31f, 1.0f};
    case ContainerType::Green:
      return {0.27f, 0.83f, 0.37f, 1.0f};
    case ContainerType::Teal:
      return {0.08f, 0.72f, 0.65f, 1.0f};
    case ContainerType::Yellow:
      return {1.0f, 0.85f, 0.23f, 1.0f};
    default:
      return {0.61f, 0.36f, 1.0f, 1.0f};
  }
}

void ContainerManager::Awake() {
  if (EventHub* hub = EventHub::Instance()) {
    subscriptions_.push_back(
        hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
    subscriptions_.push_back(
        hub->OnLevelFailed.AddListener([this](Level* l) { OnLevelFailed(l); }, 0, this));
  }
  if (engine::GameObject* v = view.get()) v->SetActive(false);
}

// The event listeners capture a bare this, so their subscriptions go together with the component,
// and the ChallengeModes hooks are emptied.
void ContainerManager::OnDestroy() {
  Register(false);
  subscriptions_.clear();
  introClosed_.Reset();
}

// Installs or empties the four hooks through which worms and the continue reach this component.
// Each hook is a single function, so installing replaces whatever was there, and switching off
// empties it.
void ContainerManager::Register(bool on) {
  ChallengeModes& modes = ChallengeModes::Get();
  if (!on) {
    modes.canGetWorm = nullptr;
    modes.canMove = nullptr;
    modes.wormReleased = nullptr;
    modes.addStock = nullptr;
    return;
  }
  engine::Ref<ContainerManager> self(this);
  // The hooks hold a Ref and test it at each call. Once the component is gone they answer true, so
  // worms are not blocked by a mode that no longer runs.
  modes.canGetWorm = [self](Worm& w) { return self ? self->CanGetWorm(w) : true; };
  modes.canMove = [self](Worm& w) { return self ? self->CanMove(w) : true; };
  modes.wormReleased = [self](Worm& w) {
    if (self) self->WormReleased(w);
  };
  modes.addStock = [self] {
    if (self) self->AddStock();
  };
}

// Removes the pictures and switches the mode off, but leaves model_ and the hooks as they are;
// OnLevelLoaded deals with those next.
void ContainerManager::Clear() {
  for (auto& [box, v] : boxViews_)
    if (engine::GameObject* g = v.root.get()) engine::Destroy(g);
  boxViews_.clear();
  for (auto& s : slotViews_)
    if (s) engine::Destroy(&s->gameObject());
  slotViews_.clear();
  // Landed pictures keep their entry here until the next Clear, hence the null test.
  for (auto& f : flying_)
    if (engine::GameObject* g = f.get()) engine::Destroy(g);
  flying_.clear();
  // Picture has also put these objects in flying_, so they are already destroyed and only the slot
  // keys remain to be dropped.
  toSlot_.clear();
  active_ = false;
}

// Runs for every loaded level. Clearing comes first, so no picture of the previous level survives,
// whichever mode the new level has.
void ContainerManager::OnLevelLoaded(Level* level) {
  Clear();
  auto* data = level && level->IsChallengeLevel()
                   ? dynamic_cast<ColorBoxData*>(level->ChallengeData())
                   : nullptr;
  if (!data) {
    introClosed_.Reset();
    Register(false);
    if (engine::GameObject* v = view.get()) v->SetActive(false);
    return;
  }
  level_ = engine::Ref<Level>(level);
  active_ = true;
  if (UIChallengeLevel* intro = UIChallengeLevel::Instance()) intro->ShowChallengeLevel(data);
  // Kept until another level loads or the component is destroyed, because the intro opens again
  // after a continue and its closing then triggers the refill.
  introClosed_ =
      ChallengeRun::Get().challengeLevelClosed.Subscribe([this] { OnIntroClosed(); }, this);
  Register(true);
  if (engine::GameObject* v = view.get()) v->SetActive(true);
  // The building below reads boxes and slots from the model, so Start has to come first. The
  // opening boxes are placed without a slide and therefore never pass through BoxArrived.
  model_.Start(data->ContainerDatas());
  for (int i = 0; i < static_cast<int>(model_.Boxes().size()); ++i)
    if (model_.Boxes()[static_cast<size_t>(i)].shown) BuildBox(i, false);
  BuildSlots();
}

void ContainerManager::OnLevelFailed(Level*) {
  // The model already knows (the stock filled); other failures need nothing.
}

// Place 0 is the left one, any other value the right one. The centres are 340 apart and a box is
// 300 wide, which leaves a gap of 40.
glm::vec2 ContainerManager::PlacePosition(int place) const {
  return {place == 0 ? -kPlaceX : kPlaceX, 0.0f};
}

// Centres the row on x = 0. Four slots make a row of 4 * 110 + 3 * 70 = 650, so slot 0 sits at
// -(325 - 55) = -270 and the others follow 180 apart: -90, 90, 270. With five slots the first
// moves to -360, so a change of the count shifts the whole row.
glm::vec2 ContainerManager::SlotPosition(int slot) const {
  const float n = static_cast<float>(model_.Slots().size());
  const float row = kSlotSize * n + (n - 1.0f) * kSlotGap;
  return {(kSlotSize + kSlotGap) * static_cast<float>(slot) - (row * 0.5f - kSlotSize * 0.5f),
          0.0f};
}

// Builds a box's view from the model's entry: a pale body with one faint circle per worm. With
// slideIn the box starts off to the left and BoxArrived follows at the end of the slide; otherwise
// it stands in its place at once.
void ContainerManager::BuildBox(int box, bool slideIn) {
  RectTransform* parent = boxesParent.get();
  if (!parent) return;
  const ColorBoxModel::Box& b = model_.Boxes()[static_cast<size_t>(box)];
  BoxView v;
  // Mixing 55 percent white into the colour keeps the body lighter than the circles on it.
  engine::ui::Image* body = engine::ui::UIFactory::CreateImage(
      "Box", parent, kBoxSize, "RoundedRect", glm::mix(GetWormColor(b.type), glm::vec4(1), 0.55f));
  body->SetRaycastTarget(false);
  v.root = engine::Ref<engine::GameObject>(&body->gameObject());
  for (int i = 0; i < ColorBoxModel::BOX_SIZE; ++i) {
    engine::ui::Image* place = engine::ui::UIFactory::CreateImage("Place", body->rectTransform(),
                                                                  {kPictureSize, kPictureSize},
                                                                  "Circle", GetWormColor(b.type));
    // These offsets fit a BOX_SIZE of 2; a third circle would lie on top of the second.
    place->rectTransform()->SetAnchoredPosition({i == 0 ? -60.0f : 60.0f, 0.0f});
    place->SetRaycastTarget(false);
    // Faint means empty. LandInBox raises the alpha to 1 when a worm arrives.
    place->SetAlpha(0.25f);
    v.places.emplace_back(place);
  }
  RectTransform* rt = body->rectTransform();
  const glm::vec2 target = PlacePosition(b.place);
  boxViews_[box] = std::move(v);
  if (!slideIn) {
    rt->SetAnchoredPosition(target);
    return;
  }
  rt->SetAnchoredPosition({kWaitX, target.y});
  engine::Ref<ContainerManager> self(this);
  // With the default durations the slide waits 0.35 + 0.15 = 0.5 s and takes 0.2 s, so the box
  // arrives 0.7 s after it was built.
  engine::Tweens::To([rt] { return rt->anchoredPosition(); },
                     [rt](glm::vec2 p) { rt->SetAnchoredPosition(p); }, target,
                     showContainerDuration, &body->gameObject())
      .SetDelay(toMoveContainerDuration + 0.15f)
      .OnComplete([self, box] {
        if (self) self->BoxArrived(box);
      });
}

// Rebuilds the whole row instead of adding to it, because each position depends on the number of
// slots. ShowSlots at the end brings back the worms already parked.
void ContainerManager::BuildSlots() {
  RectTransform* parent = stockParent.get();
  if (!parent) return;
  for (auto& s : slotViews_)
    if (s) engine::Destroy(&s->gameObject());
  slotViews_.clear();
  for (int i = 0; i < static_cast<int>(model_.Slots().size()); ++i) {
    engine::ui::Image* slot = engine::ui::UIFactory::CreateImage(
        "Slot", parent, {kSlotSize, kSlotSize}, "RoundedRect", {1.0f, 1.0f, 1.0f, 0.85f});
    slot->rectTransform()->SetAnchoredPosition(SlotPosition(i));
    slot->SetRaycastTarget(false);
    // This must stay the slot's first child: ShowSlots finds it with GetChild(0).
    engine::ui::Image* worm = engine::ui::UIFactory::CreateImage(
        "Worm", slot->rectTransform(), {kPictureSize, kPictureSize}, "Circle", glm::vec4(1));
    worm->SetRaycastTarget(false);
    worm->gameObject().SetActive(false);
    slotViews_.emplace_back(slot);
  }
  ShowSlots();
}

// Repaints the row and the warning from the model's state alone, so it can be called after any
// change. It creates nothing; a slot without a view waits for BuildSlots.
void ContainerManager::ShowSlots() {
  for (int i = 0; i < static_cast<int>(slotViews_.size()); ++i) {
    engine::ui::Image* slot = slotViews_[static_cast<size_t>(i)].get();
    if (!slot || i >= static_cast<int>(model_.Slots().size())) continue;
    const ColorBoxModel::Slot& s = model_.Slots()[static_cast<size_t>(i)];
    engine::Transform* child = slot->transform().GetChild(0);
    if (!child) continue;
    // A worm still on its way holds the slot but is not drawn in it, otherwise it would show both
    // here and in flight.
    child->gameObject().SetActive(s.Taken() && s.landed);
    if (auto* img = child->gameObject().GetComponent<engine::ui::Image>())
      img->SetColor(GetWormColor(s.type));
    // One slot left: the free slot warns.
    slot->SetColor(model_.Warning() && !s.Taken() ? glm::vec4(1.0f, 0.55f, 0.55f, 1.0f)
                                                  : glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  }
  // One slot can also be free once the level is over, so the state is tested as well and the
  // warning runs only during play.
  if (ChallengeWarning* warning = ChallengeWarning::Instance()) {
    if (model_.Warning() && model_.State() == ColorBoxModel::Outcome::Playing)
      warning->StartChallengeWarning();
    else
      warning->StopChallengeWarning();
  }
}

// Only asks; no place is held. Outside a Color Box level every worm may move.
bool ContainerManager::CanMove(Worm& worm) {
  return !active_ || model_.CanMove(GetTypeFromWormMat(&worm));
}

// Not a mere question: Accept holds the place, so this belongs to one real tap. The outcome is
// checked even when the worm is accepted, since a worm parked in the last free slot returns true
// and fails the level in the same call.
bool ContainerManager::CanGetWorm(Worm& worm) {
  if (!active_) return true;
  const bool accepted = model_.Accept(worm.IndexInLevel(), GetTypeFromWormMat(&worm));
  CheckOutcome();
  return accepted;
}

glm::vec2 ContainerManager::ScreenPointOf(Worm& worm) const {
  engine::Camera* camera = engine::Camera::main();
  const glm::vec3 head = worm.HeadPositionWorld();
  return camera ? glm::vec2(camera->WorldToScreenPoint(head)) : glm::vec2(0.0f);
}

// Makes a worm picture at 1.8 times its size, which Fly shrinks to 1 on the way. Without a
// spriteParent it returns null, and callers pass that on to Fly.
engine::ui::Image* ContainerManager::Picture(ContainerType type, glm::vec2 from) {
  RectTransform* parent = spriteParent.get();
  if (!parent) return nullptr;
  engine::ui::Image* p = engine::ui::UIFactory::CreateImage(
      "FlyingWorm", parent, {kPictureSize, kPictureSize}, "Circle", GetWormColor(type));
  p->SetRaycastTarget(false);
  p->transform().SetLocalScale(glm::vec3(1.8f));
  UIWorldPosition::Place(p->transform(), glm::vec3(from, 0.0f));
  flying_.emplace_back(&p->gameObject());
  return p;
}

// Moves the picture and calls landed after delay + duration, with or without a picture, so the
// model's landings keep their timing. A tapped worm reaches a box after 0.4 + 0.35 = 0.75 s by
// default.
void ContainerManager::Fly(engine::ui::Image* picture, glm::vec2 to, float delay, float duration,
                           std::function<void()> landed) {
  if (!picture) {
    // No pictures in this scene: the worm lands after the same time.
    engine::Tweens::NewSequence(this)
        .AppendInterval(delay + duration)
        .AppendCallback([landed = std::move(landed)] { landed(); });
    return;
  }
  engine::Transform* t = &picture->transform();
  engine::GameObject* object = &picture->gameObject();
  engine::Tweens::Scale(*t, 1.0f, duration).SetDelay(delay);
  engine::Tweens::To([t] { return glm::vec2(UIWorldPosition::Of(*t)); },
                     [t](glm::vec2 p) { UIWorldPosition::Place(*t, glm::vec3(p, 0.0f)); }, to,
                     duration, object)
      .SetDelay(delay)
      .OnComplete([object, landed = std::move(landed)] {
        engine::Destroy(object);
        landed();
      });
}

// Gives the zero point when the box has no view any more or the index is beyond its circles.
glm::vec2 ContainerManager::BoxPlacePosition(int box, int index) const {
  auto it = boxViews_.find(box);
  if (it == boxViews_.end() || index >= static_cast<int>(it->second.places.size()))
    return glm::vec2(0.0f);
  engine::ui::Image* place = it->second.places[static_cast<size_t>(index)].get();
  return place ? glm::vec2(UIWorldPosition::Of(place->transform())) : glm::vec2(0.0f);
}

// Follows an accepted tap: the model already holds a place for this worm and only names it here. A
// target of kind None starts no flight.
void ContainerManager::WormReleased(Worm& worm) {
  if (!active_) return;
  const ColorBoxModel::Target target = model_.Released(worm.IndexInLevel());
  const ContainerType type = GetTypeFromWormMat(&worm);
  engine::Ref<ContainerManager> self(this);
  if (target.kind == ColorBoxModel::Target::Kind::Box) {
    const int box = target.index;
    // The held count includes this worm, so assigned 2 aims at circle 1. This sets only the aim of
    // the flight; LandInBox picks the circle to light from the landed count.
    const int index = model_.Boxes()[static_cast<size_t>(box)].assigned - 1;
    Fly(Picture(type, ScreenPointOf(worm)), BoxPlacePosition(box, std::max(index, 0)), waitDelay,
        toMoveContainerDuration, [self, box] {
          if (self) self->LandInBox(box);
        });
  } else if (target.kind == ColorBoxModel::Target::Kind::Slot) {
    const int slot = target.index;
    engine::ui::Image* picture = Picture(type, ScreenPointOf(worm));
    // Remembered so that Handoff can remove this picture if the slot's worm is moved to a box
    // before it lands.
    if (picture) toSlot_[slot] = engine::Ref<engine::GameObject>(&picture->gameObject());
    engine::ui::Image* slotView = slot < static_cast<int>(slotViews_.size())
                                      ? slotViews_[static_cast<size_t>(slot)].get()
                                      : nullptr;
    const glm::vec2 to =
        slotView ? glm::vec2(UIWorldPosition::Of(slotView->transform())) : glm::vec2(0.0f);
    const int worm_ = worm.IndexInLevel();
    Fly(picture, to, waitDelay, wormToStockDuration, [self, slot, worm_] {
      if (!self) return;
      self->toSlot_.erase(slot);
      // The slot may have been handed on meanwhile: only its own worm lands.
      if (self->model_.Slots()[static_cast<size_t>(slot)].worm == worm_)
        self->model_.LandedInSlot(slot);
      self->ShowSlots();
    });
  }
}

// Lights circles in order of landing: the first worm lights circle 0, the second circle 1 and
// completes the box.
void ContainerManager::LandInBox(int box) {
  model_.LandedInBox(box);
  const ColorBoxModel::Box& b = model_.Boxes()[static_cast<size_t>(box)];
  auto it = boxViews_.find(box);
  if (it != boxViews_.end() && b.landed - 1 < static_cast<int>(it->second.places.size()))
    if (auto* place = it->second.places[static_cast<size_t>(b.landed - 1)].get())
      place->SetAlpha(1.0f);
  if (b.complete) BoxComplete(box);
}

// Leaves the full box standing for 0.4 s, removes its view and only then reports BoxGone, which
// names the next box or -1. LandInBox raises no event itself, so an outcome changed by the landing
// or by BoxGone is noticed here at the latest.
void ContainerManager::BoxComplete(int box) {
  engine::Ref<ContainerManager> self(this);
  // The full box bounces, then leaves while the next one comes.
  engine::Tweens::NewSequence(this).AppendInterval(0.4f).AppendCallback([self, box] {
    if (!self) return;
    auto it = self->boxViews_.find(box);
    if (it != self->boxViews_.end()) {
      if (engine::GameObject* g = it->second.root.get()) engine::Destroy(g);
      self->boxViews_.erase(it);
    }
    const int next = self->model_.BoxGone(box);
    if (next >= 0) self->BuildBox(next, true);
    self->CheckOutcome();
  });
}

// Until this report the model gives the sliding box no worm from a tap; parked worms of its colour
// go in first.
void ContainerManager::BoxArrived(int box) {
  Handoff(model_.Arrived(box));
}

// Animates moves the model has already made, so box counts read here include the handed worms.
// Starts are 0.2 s apart: two worms land after 0.3 s and 0.5 s.
void ContainerManager::Handoff(const std::vector<ColorBoxModel::Handoff>& handoffs) {
  engine::Ref<ContainerManager> self(this);
  float delay = 0.0f;
  for (const ColorBoxModel::Handoff& h : handoffs) {
    // Only the picture flying to this slot, if any, is dropped.
    auto flying = toSlot_.find(h.slot);
    if (flying != toSlot_.end()) {
      // A new picture starts from the slot below, so leaving the old one would show the worm
      // twice.
      if (engine::GameObject* g = flying->second.get()) engine::Destroy(g);
      toSlot_.erase(flying);
    }
    engine::ui::Image* slotView = h.slot < static_cast<int>(slotViews_.size())
                                      ? slotViews_[static_cast<size_t>(h.slot)].get()
                                      : nullptr;
    const glm::vec2 from =
        slotView ? glm::vec2(UIWorldPosition::Of(slotView->transform())) : glm::vec2(0.0f);
    // Worms are handed only to boxes of their own colour, so the box's type serves for the
    // picture.
    const ContainerType type = model_.Boxes()[static_cast<size_t>(h.box)].type;
    const int index = model_.Boxes()[static_cast<size_t>(h.box)].assigned - 1;
    engine::ui::Image* picture = Picture(type, from);
    // A parked worm is already at slot size; starting at 1 makes Fly's scaling leave it unchanged.
    if (picture) picture->transform().SetLocalScale(glm::vec3(1.0f));
    const int box = h.box;
    Fly(picture, BoxPlacePosition(box, std::max(index, 0)), delay, wormToStockDuration,
        [self, box] {
          if (self) self->LandInBox(box);
        });
    delay += 0.2f;
  }
  // Empties the slots just freed and ends the warning if more than one is free again.
  ShowSlots();
}

// The model grows first, since BuildSlots takes the count from it. Parked worms stay where they
// are until the intro closes.
void ContainerManager::AddStock() {
  if (!active_) return;
  model_.AddStock();
  BuildSlots();
}

// Runs at every closing of the intro, and the model says what there is to refill. Parked worms fly
// to boxes already shown, then the held back boxes slide in and may take more on arrival.
void ContainerManager::OnIntroClosed() {
  if (!active_) return;
  const ColorBoxModel::Refill refill = model_.RefillAfterContinue();
  Handoff(refill.handoffs);
  for (int box : refill.incoming) BuildBox(box, true);
  CheckOutcome();
}

// OutcomeChanged clears its flag when read, so each change is handled once and further calls
// return at once. A failure is raised immediately, a win after winDelay; a change back to Playing
// only repaints the slots.
void ContainerManager::CheckOutcome() {
  if (!model_.OutcomeChanged()) return;
  ShowSlots();
  EventHub* hub = EventHub::Instance();
  if (!hub) return;
  if (model_.State() == ColorBoxModel::Outcome::Failed) {
    if (ChallengeWarning* warning = ChallengeWarning::Instance()) warning->StopChallengeWarning();
    hub->OnLevelFailed.InvokeEvent(level_.get());
  } else if (model_.State() == ColorBoxModel::Outcome::Won) {
    // Copied for the delayed callback, which raises completion only if this level still exists by
    // then.
    engine::Ref<Level> level = level_;
    engine::Tweens::NewSequence(this)
        .AppendInterval(winDelay)
        .AppendCallback([level] {
          if (ChallengeWarning* warning = ChallengeWarning::Instance())
            warning->StopChallengeWarning();
          if (EventHub* h = EventHub::Instance())
            if (level) h->OnLevelCompleted.InvokeEvent(level.get());
        })
        .SetUpdate(true);
  }
}

}  // namespace game
