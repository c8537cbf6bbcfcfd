#pragma once
// Marks a worm as one of the painting meta's special worms. The painting
// meta's worm part implements it; code below the meta (the missions) finds it
// on a released worm with GetComponent<ISpecialWormPart>() and never needs to
// know the meta.

namespace game {

class ISpecialWormPart {
 public:
  virtual ~ISpecialWormPart() = default;
  // The paint balls this worm still carries.
  virtual int BallCount() const = 0;
};

}  // namespace game
