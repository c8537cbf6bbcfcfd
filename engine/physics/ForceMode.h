#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,          // mass * distance / time^2, spread over the next physics step
  Acceleration,   // distance / time^2, over the next step, ignoring mass
  Impulse,        // mass * distance / time, at once
  VelocityChange  // distance / time, at once, ignoring mass
};

}  // namespace engine
