/*
 * Holds the rules of the boxes and the stock as plain state: callers report what landed, arrived
 * or left and get back what to move. Accept reserves a place for a worm in a box of its type or in
 * a stock slot, and Released tells where it was sent. BoxGone takes a box off and names the next
 * one to bring in, which draws matching worms from the stock once Arrived is called. After a
 * failure AddStock must come before RefillAfterContinue, which catches up on what was held back.
 */
#include "game/challenges/ColorBoxModel.h"

#include <algorithm>
#include <utility>

namespace game {

void ColorBoxModel::Start(std::vector<ContainerType> boxes, int stockSize) {
  *this = ColorBoxModel();
  for (ContainerType t : boxes) boxes_.push_back(Box{t});
  // There is at least one slot, even for a stock size of 0 or less.
  slots_.assign(static_cast<size_t>(std::max(stockSize, 1)), Slot{});
  for (int k = 0; k < SHOW_COUNT && next_ < static_cast<int>(boxes_.size()); ++k, ++next_) {
    Box& b = boxes_[static_cast<size_t>(next_)];
    b.shown = true;
    b.place = k;
  }
}

int ColorBoxModel::BoxFor(ContainerType type, bool allowMoving) const {
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    if (b.shown && !b.gone && !b.complete && b.type == type && !b.Full() &&
        (allowMoving || !b.moving))
      return static_cast<int>(i);
  }
  return -1;
}

int ColorBoxModel::FreeSlots() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.Taken(); }));
}

// A box still moving in counts here but not in Accept, which puts the worm in the stock for
// Arrived to pull over.
bool ColorBoxModel::CanMove(ContainerType type) const {
  if (outcome_ != Outcome::Playing) return false;
  if (BoxFor(type, /*allowMoving=*/true) >= 0) return true;
  return tapsOnFullStock_ <= 0;
}

bool ColorBoxModel::Accept(int worm, ContainerType type) {
  // A worm already in where_ is refused, so a second tap cannot reserve two places.
  if (outcome_ != Outcome::Playing || where_.count(worm)) return false;
  if (const int box = BoxFor(type, /*allowMoving=*/false); box >= 0) {
    // The place is the worm's from now on.
    ++boxes_[static_cast<size_t>(box)].assigned;
    where_[worm] = box;
    return true;
  }
  if (FreeSlots() == 0) {
    ++tapsOnFullStock_;
    return false;
  }
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].Taken()) continue;
    slots_[s] = Slot{type, worm, false};
    // Slots are stored as negatives to tell them from box indices: slot 0 is -1, slot 2 is -3, and
    // Released turns -3 back into 2.
    where_[worm] = -static_cast<int>(s) - 1;
    break;
  }
  // Taking the last free slot fails the run at once, though the worm itself is accepted.
  if (FreeSlots() == 0) SetOutcome(Outcome::Failed);
  return true;
}

ColorBoxModel::Target ColorBoxModel::Released(int worm) const {
  auto it = where_.find(worm);
  if (it == where_.end()) return {};
  if (it->second >= 0) return {Target::Kind::Box, it->second};
  const int slot = -it->second - 1;
  // Handed on to a box before its picture even left the worm.
  if (slots_[static_cast<size_t>(slot)].worm != worm) return {};
  return {Target::Kind::Slot, slot};
}

void ColorBoxModel::LandedInBox(int box) {
  Box& b = boxes_[static_cast<size_t>(box)];
  ++b.landed;
  // Completion counts landed worms, not assigned ones, so a box is not finished while one it needs
  // is still on its way.
  if (b.landed >= BOX_SIZE) b.complete = true;
}

void ColorBoxModel::LandedInSlot(int slot) {
  slots_[static_cast<size_t>(slot)].landed = true;
}

int ColorBoxModel::FreePlace() const {
  for (int place = 0; place < SHOW_COUNT; ++place) {
    const bool taken = std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) {
      return b.shown && !b.gone && b.place == place;
    });
    if (!taken) return place;
  }
  return -1;
}

int ColorBoxModel::BringNext() {
  if (next_ >= static_cast<int>(boxes_.size())) return -1;
  const int place = FreePlace();
  if (place < 0) return -1;
  Box& b = boxes_[static_cast<size_t>(next_)];
  b.shown = true;
  b.moving = true;
  b.place = place;
  return next_++;
}

int ColorBoxModel::BoxGone(int box) {
  Box& b = boxes_[static_cast<size_t>(box)];
  // A repeated call must not raise completed_ again, or the run could be won with a box still to
  // fill.
  if (b.gone) return -1;
  b.gone = true;
  ++completed_;
  if (completed_ == static_cast<int>(boxes_.size())) {
    if (outcome_ == Outcome::Playing) SetOutcome(Outcome::Won);
    return -1;
  }
  if (outcome_ == Outcome::Failed) {
    // Only a box that would have come in is held back.
    if (next_ + heldBack_ < static_cast<int>(boxes_.size())) ++heldBack_;
    return -1;
  }
  return BringNext();
}

std::vector<ColorBoxModel::Handoff> ColorBoxModel::PullStocked(int box) {
  std::vector<Handoff> out;
  Box& b = boxes_[static_cast<size_t>(box)];
  for (size_t s = 0; s < slots_.size() && !b.Full(); ++s) {
    Slot& slot = slots_[s];
    if (!slot.Taken() || slot.type != b.type) continue;
    out.push_back({static_cast<int>(s), box, slot.worm});
    where_[slot.worm] = box;
    ++b.assigned;
    slot = Slot{};
  }
  return out;
}

std::vector<ColorBoxModel::Handoff> ColorBoxModel::Arrived(int box) {
  boxes_[static_cast<size_t>(box)].moving = false;
  // Nothing is pulled during a failure; RefillAfterContinue makes up for it.
  if (outcome_ == Outcome::Failed) return {};
  return PullStocked(box);
}

void ColorBoxModel::AddStock() {
  slots_.push_back(Slot{});
  tapsOnFullStock_ = 0;
  refillPending_ = true;
  // Set directly and not through SetOutcome, so a continue does not raise outcomeChanged_.
  if (outcome_ == Outcome::Failed) outcome_ = Outcome::Playing;
}

ColorBoxModel::Refill ColorBoxModel::RefillAfterContinue() {
  Refill r;
  if (!refillPending_) return r;
  refillPending_ = false;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    // Moving boxes are passed over because Arrived will fill them.
    if (b.shown && !b.gone && !b.moving && !b.complete) {
      auto h = PullStocked(static_cast<int>(i));
      r.handoffs.insert(r.handoffs.end(), h.begin(), h.end());
    }
  }
  // The last box may have left while the run was failed, when BoxGone does not declare a win.
  if (completed_ == static_cast<int>(boxes_.size())) {
    SetOutcome(Outcome::Won);
    return r;
  }
  for (; heldBack_ > 0; --heldBack_) {
    const int box = BringNext();
    if (box >= 0) r.incoming.push_back(box);
  }
  return r;
}

void ColorBoxModel::SetOutcome(Outcome o) {
  outcome_ = o;
  outcomeChanged_ = true;
}

}  // namespace game
