#pragma once
// The definition an animator plays: parameters, and layers of named states joined by transitions.
// Content builds one per kind of animated thing and shares it between animators.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace vt {

enum class ParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorState {
  std::string name;
  ClipPtr clip;                // none: an empty state that only keeps time (1 s long)
  float speed = 1;             // multiplier of the clip's own pace
  std::string speedParameter;  // float parameter multiplied into the speed; negative plays backwards
  /// Seconds one pass of the state lasts at speed 1.
  float length() const { return clip ? clip->length() : 1.0f; }
  /// True when the state's clip loops.
  bool loop() const { return clip && clip->loop(); }
};

struct TransitionCondition {
  enum class Kind { Trigger, Greater, Less, True, False };
  Kind kind = Kind::Trigger;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 from any state
  int to = 0;
  std::vector<TransitionCondition> conditions;
  float exitTime = -1;  // normalised time the source state must reach (not used from any state); below 0: none
  float duration = 0;   // cross-fade seconds
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;
  float defaultWeight = 1;
  bool ikPass = false;  // onAnimatorIK runs for this layer
  /// Index of the state with that name, or -1.
  int stateIndex(const std::string& name) const;
};

class AnimatorController;

/// Chainable set-up of one transition (kept by index, so later additions do not invalidate it).
class TransitionBuilder {
 public:
  TransitionBuilder(AnimatorController* c, int layer, int index) : c_(c), layer_(layer), index_(index) {}
  /// Fires when the trigger is set (and consumes it).
  TransitionBuilder& onTrigger(const std::string& trigger);
  /// Fires while the float parameter is above `v`.
  TransitionBuilder& whenGreater(const std::string& parameter, float v);
  /// Fires while the float parameter is below `v`.
  TransitionBuilder& whenLess(const std::string& parameter, float v);
  /// Fires while the bool parameter is true (or false).
  TransitionBuilder& whenBool(const std::string& parameter, bool v);
  /// Waits until the source state reaches normalised time `t` (1 = end of the first pass).
  TransitionBuilder& atExitTime(float t);
  /// Cross-fades over `seconds`.
  TransitionBuilder& duration(float seconds);
  /// Lets an any-state transition restart the state it leads to.
  TransitionBuilder& toSelf();

 private:
  AnimatorTransition& t();
  AnimatorController* c_;
  int layer_;
  int index_;
};

/// Chainable set-up of one layer.
class LayerBuilder {
 public:
  LayerBuilder(AnimatorController* c, int layer) : c_(c), layer_(layer) {}
  /// Adds a state (the first added is the default); `speedParameter` names a float multiplied into its speed.
  LayerBuilder& state(const std::string& name, ClipPtr clip = nullptr, float speed = 1,
                      const std::string& speedParameter = "");
  /// Makes a state the one the layer starts in.
  LayerBuilder& defaultState(const std::string& name);
  /// Weight of the layer over the layers below it, 0-1.
  LayerBuilder& weight(float w);
  /// Calls onAnimatorIK for this layer.
  LayerBuilder& ikPass(bool on = true);
  /// Adds a transition between two states of this layer.
  TransitionBuilder transition(const std::string& from, const std::string& to);
  /// Adds a transition from whatever state plays.
  TransitionBuilder anyTransition(const std::string& to);
  /// Index of the layer being built.
  int index() const { return layer_; }

 private:
  AnimatorController* c_;
  int layer_;
};

class AnimatorController {
 public:
  /// Declares a float parameter.
  AnimatorController& addFloat(const std::string& name, float defaultValue = 0);
  /// Declares a bool parameter.
  AnimatorController& addBool(const std::string& name, bool defaultValue = false);
  /// Declares a trigger.
  AnimatorController& addTrigger(const std::string& name);
  /// Adds a layer (layer 0 is the base one and has the IK pass).
  LayerBuilder addLayer(const std::string& name);
  /// The builder of an existing layer.
  LayerBuilder layer(int index) { return LayerBuilder(this, index); }

  /// The declared parameters in declaration order.
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  /// The layers, base layer first.
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  /// The layers, for builders to edit.
  std::vector<AnimatorLayer>& layers() { return layers_; }
  /// Index of the parameter with that name, or -1.
  int parameterIndex(const std::string& name) const;
  /// Index of the layer with that name, or -1.
  int layerIndex(const std::string& name) const;

 private:
  AnimatorController& addParameter(const std::string& name, ParameterType t, float v);
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace vt
