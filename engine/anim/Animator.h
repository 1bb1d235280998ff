#pragma once
// Animator: plays an AnimatorController's layers of states on the object's descendants, driven by
// parameters (floats, bools, triggers). Evaluated by the AnimationSystem after the frame's updates.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Hand.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vt {

class HumanoidRig;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(ControllerPtr c) : controller_(std::move(c)) { ensurePlayback(); }
  /// Copies the controller, parameter values and speed; playback starts fresh on the copy.
  Animator(const Animator& o);

  /// Uses a controller; every layer goes to its default state at time 0 and parameters to their defaults.
  void setController(ControllerPtr c);
  /// The controller in use (null when none is set).
  const ControllerPtr& controller() const { return controller_; }

  /// Plays `state` on `layer` (-1: the first layer that has it) from `normalizedTime` (0 start, 1 end), at once.
  void play(const std::string& state, int layer = -1, float normalizedTime = 0);
  /// Fades from the current state into `state` over `seconds`.
  void crossFade(const std::string& state, float seconds, int layer = -1, float normalizedTime = 0);
  /// Normalised time of the layer's current state: passes 1 after a non-looping end, below 0 when played backwards.
  float normalizedTime(int layer) const;
  /// Name of the layer's current state (empty when there is none).
  const std::string& currentState(int layer) const;
  /// True when the layer's current state has that name.
  bool isInState(int layer, const std::string& state) const { return currentState(layer) == state; }
  /// True while the layer cross-fades into another state.
  bool isInTransition(int layer) const;
  /// Number of the controller's layers (0 without a controller).
  int layerCount() const;
  /// Index of the layer with that name, or -1.
  int layerIndex(const std::string& name) const;
  /// Weight of a layer over the ones below, 0-1.
  float layerWeight(int layer) const;
  /// Sets a layer's weight over the ones below, clamped to 0-1.
  void setLayerWeight(int layer, float w);

  /// Sets a trigger; it stays set until a transition consumes it or it is reset.
  void setTrigger(const std::string& name);
  /// Clears a trigger that no transition has consumed yet.
  void resetTrigger(const std::string& name);
  /// True while the trigger is set and not yet consumed.
  bool isTriggerSet(const std::string& name) const;
  /// Sets a float parameter (an unknown name is logged once).
  void setFloat(const std::string& name, float v);
  /// Value of a float parameter (0 for an unknown name, logged once).
  float getFloat(const std::string& name) const;
  /// Sets a bool parameter (an unknown name is logged once).
  void setBool(const std::string& name, bool v);
  /// Value of a bool parameter (false for an unknown name, logged once).
  bool getBool(const std::string& name) const;

  /// Multiplier of every state's pace.
  float speed = 1;

  // Hand IK goals, forwarded to the HumanoidRig on this object (world space; weights 0-1).
  void setIKPosition(Hand h, const Vec3& worldPosition);
  /// Goal rotation of a hand, world space.
  void setIKRotation(Hand h, const Quat& worldRotation);
  /// How far the hand moves to its goal position, 0-1.
  void setIKPositionWeight(Hand h, float w);
  /// How far the hand turns to its goal rotation, 0-1.
  void setIKRotationWeight(Hand h, float w);

  /// Advances every layer by `dt` seconds, fires transitions and poses the descendants (AnimationSystem).
  void evaluate(float dt);

  void onEnable() override;
  void onDisable() override;
  void describe(JsonLine& j) const override;

 private:
  struct LayerPlay {
    int state = -1;
    float time = 0;  // normalised, unbounded
    int next = -1;   // state faded into
    float nextTime = 0;
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  void ensurePlayback();
  int resolveLayer(const std::string& state, int layer) const;
  float stateSpeed(const AnimatorState& s) const;
  bool conditionsHold(const AnimatorTransition& t, float sourceTime) const;
  void consumeTriggers(const AnimatorTransition& t);
  void startTransition(LayerPlay& lp, const AnimatorTransition& t);
  void applyState(const AnimatorState& s, float normalized, float weight);
  Object* target(const std::string& path);
  int parameter(const std::string& name, const char* use) const;
  HumanoidRig* rig() const;

  ControllerPtr controller_;
  std::vector<float> values_;  // parameter values in controller order
  std::vector<LayerPlay> layers_;
  std::unordered_map<std::string, Ref<Object>> targets_;
  mutable std::vector<std::string> warned_;
};

}  // namespace vt
