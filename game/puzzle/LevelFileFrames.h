#pragma once
// The axes of every point of a level path, carried from the head towards the
// tail: the head and the point behind it take the head's forward and up; each
// further point faces the point ahead of it, and its up is the previous up
// turned with the bend (a quarter turn about the bend's axis on the unit grid;
// a straight run keeps its up).
#include <glm/vec3.hpp>
#include <vector>

namespace game {

struct LevelFileWorm;

struct LevelFilePointFrame {
  glm::vec3 forward;
  glm::vec3 up;
};

// One frame per point, head first. Expects a worm that passed the level
// checks; a step that is not a unit axis step keeps the previous up.
std::vector<LevelFilePointFrame> LevelFilePathFrames(const LevelFileWorm& worm);

}  // namespace game
