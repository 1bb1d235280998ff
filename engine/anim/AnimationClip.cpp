/*
 * Stores keyframe tracks and turns a time into a value for one track at a time. The builder
 * methods all go through addTrack, which sorts the keys; sampling and length() depend on that
 * order. Sampling finds the surrounding pair of keys with locate and blends between them, and
 * keeps no state between calls.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace vt {
namespace {

// Keeps length() above zero even for a clip with no keys or a single key at time 0.
constexpr float kMinLength = 1.0f / 60.0f;

// Index of the key pair around `s` and the blend fraction between them, shaped by the interpolation.
template <class K>
std::pair<size_t, float> locate(const std::vector<K>& keys, float s, Interpolation interp) {
  // With fewer than two keys index 0 has no partner, so callers handle empty and single-key tracks
  // before they read i + 1.
  if (keys.size() < 2 || s <= keys.front().time) return {0, 0.0f};
  // At or past the end it returns the last pair with fraction 1, so i + 1 stays in range and a
  // Step track still reaches its final key.
  if (s >= keys.back().time) return {keys.size() - 2, 1.0f};
  // Finds the first key later than `s`; the one before it starts the pair. With keys at 0, 1 and 3
  // and s = 2, i is 1 and f is 0.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), s, [](float v, const K& k) { return v < k.time; });
  size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  float f = span > 0 ? (s - keys[i].time) / span : 1.0f;
  switch (interp) {
    case Interpolation::Linear: break;
    case Interpolation::Smooth: f = f * f * (3.0f - 2.0f * f); break;
    case Interpolation::Step: f = 0.0f; break;
  }
  return {i, f};
}

template <class K>
void sortKeys(std::vector<K>& keys) {
  // Stable, so keys sharing a time keep the order they were given in, which lets two of them form
  // a jump.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop) {}

AnimationClip& AnimationClip::addTrack(Track t) {
  sortKeys(t.vecKeys);
  sortKeys(t.quatKeys);
  tracks_.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::position(const std::string& path, std::vector<VecKey> keys, Interpolation i) {
  return addTrack({path, Channel::Position, i, false, std::move(keys), {}});
}

AnimationClip& AnimationClip::scale(const std::string& path, std::vector<VecKey> keys, Interpolation i) {
  return addTrack({path, Channel::Scale, i, false, std::move(keys), {}});
}

AnimationClip& AnimationClip::rotationEuler(const std::string& path, std::vector<VecKey> keys, Interpolation i) {
  return addTrack({path, Channel::Rotation, i, true, std::move(keys), {}});
}

AnimationClip& AnimationClip::rotation(const std::string& path, std::vector<QuatKey> keys, Interpolation i) {
  return addTrack({path, Channel::Rotation, i, false, {}, std::move(keys)});
}

// A positive length given at construction wins, even when keys lie beyond it. Otherwise the latest
// key of any track decides; back() is enough because the keys are sorted.
float AnimationClip::length() const {
  float last = length_;
  if (last <= 0)
    for (const Track& t : tracks_) {
      if (!t.vecKeys.empty()) last = std::max(last, t.vecKeys.back().time);
      if (!t.quatKeys.empty()) last = std::max(last, t.quatKeys.back().time);
    }
  return std::max(last, kMinLength);
}

Vec3 AnimationClip::sampleVec(const Track& t, float seconds) {
  // An empty scale track yields 1 rather than 0, so it does not collapse the object.
  if (t.vecKeys.empty()) return t.channel == Channel::Scale ? Vec3(1) : Vec3(0);
  if (t.vecKeys.size() == 1) return t.vecKeys.front().value;
  auto [i, f] = locate(t.vecKeys, seconds, t.interpolation);
  return math::lerpUnclamped(t.vecKeys[i].value, t.vecKeys[i + 1].value, f);
}

Quat AnimationClip::sampleRotation(const Track& t, float seconds) {
  if (t.euler) return math::euler(sampleVec(t, seconds));
  if (t.quatKeys.empty()) return math::identity();
  if (t.quatKeys.size() == 1) return t.quatKeys.front().value;
  auto [i, f] = locate(t.quatKeys, seconds, t.interpolation);
  return math::slerp(t.quatKeys[i].value, t.quatKeys[i + 1].value, f);
}

}  // namespace vt
