#pragma once
// Procedural keyframe clips: tracks of local position, rotation or scale of named descendants over time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Object;

/// How values between two keys are found.
enum class Interpolation {
  Linear,  // straight blend
  Smooth,  // ease in and out between each pair of keys (smooth-step)
  Step,    // hold the earlier key until the next one
};

/// A key of a position, scale or Euler-angle track (seconds; metres, factors or degrees).
struct VecKey {
  float time;
  Vec3 value;
};

/// A key of a quaternion rotation track (seconds).
struct QuatKey {
  float time;
  Quat value;
};

class AnimationClip {
 public:
  enum class Channel { Position, Rotation, Scale };

  struct Track {
    std::string path;  // descendant of the animated object, "a/b"; empty for the object itself
    Channel channel = Channel::Position;
    Interpolation interpolation = Interpolation::Linear;
    bool euler = false;            // rotation keys are Euler angles, blended angle by angle
    std::vector<VecKey> vecKeys;   // position, scale, Euler rotation
    std::vector<QuatKey> quatKeys; // quaternion rotation (slerp, the short way)
  };

  /// A clip named `name`; `lengthSeconds` 0 takes the time of the last key.
  explicit AnimationClip(std::string name, float lengthSeconds = 0, bool loop = false);

  /// Animates the local position (metres) of the descendant at `path`.
  AnimationClip& position(const std::string& path, std::vector<VecKey> keys, Interpolation i = Interpolation::Linear);
  /// Animates the local scale of the descendant at `path`.
  AnimationClip& scale(const std::string& path, std::vector<VecKey> keys, Interpolation i = Interpolation::Linear);
  /// Animates the local rotation by Euler angles (degrees); angles blend one by one, so turns past 180 work.
  AnimationClip& rotationEuler(const std::string& path, std::vector<VecKey> keys,
                               Interpolation i = Interpolation::Linear);
  /// Animates the local rotation by quaternions, blended the short way.
  AnimationClip& rotation(const std::string& path, std::vector<QuatKey> keys, Interpolation i = Interpolation::Linear);
  /// Makes the clip loop (or not).
  AnimationClip& setLoop(bool on) {
    loop_ = on;
    return *this;
  }

  /// The clip's name.
  const std::string& name() const { return name_; }
  /// Length in seconds (at least one 60 Hz frame, so normalised time always advances).
  float length() const;
  /// True when the clip wraps at its end.
  bool loop() const { return loop_; }
  /// The clip's tracks in the order they were added.
  const std::vector<Track>& tracks() const { return tracks_; }

  /// Value of a position, scale or Euler track at `seconds` (clamped to its keys).
  static Vec3 sampleVec(const Track& t, float seconds);
  /// Value of a rotation track (Euler or quaternion) at `seconds`.
  static Quat sampleRotation(const Track& t, float seconds);

 private:
  AnimationClip& addTrack(Track t);
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace vt
