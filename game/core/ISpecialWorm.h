#pragma once
// Marks a worm as one of the painting meta's special worms. The painting
// meta's worm part implements it; code below the meta (the missions) finds it
// on a released worm with GetComponent<ISpecialWorm>() and never needs to
// know the meta.

namespace game {

class ISpecialWorm {
 public:
  virtual ~ISpecialWorm() = default;
  // The paint balls this worm still carries.
  virtual int BallCount() const = 0;
};

}  // namespace game
