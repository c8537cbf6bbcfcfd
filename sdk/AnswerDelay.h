#pragma once
// How long a stand-in takes to answer: a number of frames when `frames` > 0,
// else real seconds. An answer never arrives inside the call that asked for it.
namespace sdk {

struct AnswerDelay {
  double seconds = 0.1;
  int frames = 0;

  static AnswerDelay Seconds(double s) { return {s, 0}; }
  static AnswerDelay Frames(int n) { return {0.0, n}; }
};

}  // namespace sdk
