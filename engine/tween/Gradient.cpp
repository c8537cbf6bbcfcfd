/*
 * Sorts colour keys and alpha keys by time when they are set, then evaluates the two lists
 * separately through one shared sampler. Sampling relies on that sorted order, so keys must enter
 * through SetKeys, which the constructor and TwoColors also use.
 */
#include "engine/tween/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keys are sorted by time; `get` reads a key's value.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
  // NaN ends up at the first key. Past this line and the next, t lies strictly between the first
  // and last times, so the search finds a key that has a predecessor.
  if (t <= keys.front().time || std::isnan(t)) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  auto it = std::lower_bound(keys.begin(), keys.end(), t,
                             [](const Key& k, float x) { return k.time < x; });
  const Key& b = *it;
  if (mode == GradientMode::Fixed || b.time == t) return get(b);
  const Key& a = *(it - 1);
  // Here a.time < t < b.time, so the divisor is above zero. Keys at 0.2 and 0.6 with t = 0.3 give
  // u = 0.25.
  float u = (t - a.time) / (b.time - a.time);
  return get(a) + (get(b) - get(a)) * u;
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Stable, so keys sharing a time keep the caller's order and make a hard step there.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::TwoColors(const glm::vec4& from, const glm::vec4& to) {
  return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
  SortKeys(colors_);
  SortKeys(alphas_);
}

glm::vec4 Gradient::Evaluate(float t) const {
  glm::vec3 rgb(1.0f);
  float a = 1.0f;
  if (!colors_.empty())
    rgb = Sample(colors_, t, mode_, [](const GradientColorKey& k) { return k.color; });
  if (!alphas_.empty())
    a = Sample(alphas_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb, a};
}

}  // namespace engine
