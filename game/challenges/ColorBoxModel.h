#pragma once
// The Color Box rules apart from their pictures: the boxes of the challenge
// in order, two shown at a time with two places each, and the stock row.
//
// A box's place is held for a worm from the moment the worm is accepted (the
// tap), not when it lands: two quick taps can never both take the last place,
// so every accepted worm ends in exactly one box or stock slot. A parked worm
// moves into the next box of its colour that slides in. A full stock fails
// the level; while failed, a full box's replacement is held back, and a
// continue brings exactly those boxes in. The level is won when every box of
// the list has been filled, never earlier.
//
// The owner animates: Released tells where a released worm flies, and the
// owner reports the landings, a full box's exit and a new box's arrival.
#include <map>
#include <vector>

#include "game/challenges/ChallengeAsset.h"

namespace game {

class ColorBoxModel {
 public:
  static constexpr int SHOW_COUNT = 2;
  static constexpr int BOX_SIZE = 2;
  static constexpr int STOCK_SIZE = 4;

  enum class Outcome { Playing, Won, Failed };

  struct Box {
    ContainerType type = ContainerType::None;
    // Worms held for the box (at acceptance) and landed in it.
    int assigned = 0;
    int landed = 0;
    bool shown = false;
    // Sliding into its place: it takes no worm from a tap yet.
    bool moving = false;
    // Full and landed: leaving, then gone.
    bool complete = false;
    bool gone = false;
    int place = -1;
    bool Full() const { return assigned >= BOX_SIZE; }
  };
  struct Slot {
    ContainerType type = ContainerType::None;
    int worm = -1;
    // The worm's picture has landed in the slot.
    bool landed = false;
    bool Taken() const { return worm >= 0; }
  };
  // Where a worm goes.
  struct Target {
    enum class Kind { None, Box, Slot } kind = Kind::None;
    int index = -1;
  };
  // A parked worm handed to a box (its picture flies from the slot).
  struct Handoff {
    int slot = -1;
    int box = -1;
    int worm = -1;
  };

  void Start(std::vector<ContainerType> boxes, int stockSize = STOCK_SIZE);

  // Whether a tap on a worm of `type` has any effect.
  bool CanMove(ContainerType type) const;
  // The tap on a free worm: true when it may leave (a place is held for it in
  // a box, or it is parked in the stock). Parking in the last slot fails the level.
  bool Accept(int worm, ContainerType type);
  // The accepted worm has crawled out: where its picture flies.
  Target Released(int worm) const;
  // Its picture has landed in its box / slot.
  void LandedInBox(int box);
  void LandedInSlot(int slot);
  // A complete box has left; a new box may come in (its index, or -1).
  int BoxGone(int box);
  // A box has slid into its place: parked worms of its colour move in.
  std::vector<Handoff> Arrived(int box);
  // The continue: one stock slot more; the level plays on.
  void AddStock();
  // The intro after a continue has closed: parked worms move into the shown
  // boxes, and the boxes held back come in.
  struct Refill {
    std::vector<Handoff> handoffs;
    std::vector<int> incoming;
  };
  Refill RefillAfterContinue();

  Outcome State() const { return outcome_; }
  // The outcome changed at the last call (raise the level's event once).
  bool OutcomeChanged() { return std::exchange(outcomeChanged_, false); }
  const std::vector<Box>& Boxes() const { return boxes_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  int FreeSlots() const;
  // Exactly one slot is left: the row and the frame warn.
  bool Warning() const { return FreeSlots() == 1; }
  int CompletedBoxes() const { return completed_; }

 private:
  int BoxFor(ContainerType type, bool allowMoving) const;
  int FreePlace() const;
  int BringNext();
  std::vector<Handoff> PullStocked(int box);
  void SetOutcome(Outcome o);

  std::vector<Box> boxes_;
  std::vector<Slot> slots_;
  // Accepted worms: box index (>= 0) or -(slot + 1).
  std::map<int, int> where_;
  int next_ = 0;
  int completed_ = 0;
  int heldBack_ = 0;
  int tapsOnFullStock_ = 0;
  bool refillPending_ = false;
  Outcome outcome_ = Outcome::Playing;
  bool outcomeChanged_ = false;
};

}  // namespace game
