/*
 * Fills in an animator controller through chained builder calls. The controller's vectors own the
 * data; a LayerBuilder or TransitionBuilder holds a controller pointer and indices and looks its
 * target up again on each call, because a kept reference would dangle once a vector grows. State
 * names become indices at once, so a state must be added before a call names it. An unknown state
 * name, or a duplicate state or parameter, is logged and the chain goes on without it.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace vt {

int AnimatorLayer::stateIndex(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimatorTransition& TransitionBuilder::t() {
  static AnimatorTransition discarded;  // a transition whose states were missing: settings go nowhere
  if (index_ < 0) return discarded;
  return c_->layers()[static_cast<size_t>(layer_)].transitions[static_cast<size_t>(index_)];
}

TransitionBuilder& TransitionBuilder::onTrigger(const std::string& trigger) {
  t().conditions.push_back({TransitionCondition::Kind::Trigger, trigger, 0});
  return *this;
}
TransitionBuilder& TransitionBuilder::whenGreater(const std::string& p, float v) {
  t().conditions.push_back({TransitionCondition::Kind::Greater, p, v});
  return *this;
}
TransitionBuilder& TransitionBuilder::whenLess(const std::string& p, float v) {
  t().conditions.push_back({TransitionCondition::Kind::Less, p, v});
  return *this;
}
TransitionBuilder& TransitionBuilder::whenBool(const std::string& p, bool v) {
  // The wanted value is carried by the kind, so the threshold stays 0. As in the other conditions,
  // the parameter name is stored without checking that it is declared.
  t().conditions.push_back({v ? TransitionCondition::Kind::True : TransitionCondition::Kind::False, p, 0});
  return *this;
}
TransitionBuilder& TransitionBuilder::atExitTime(float time) {
  t().exitTime = time;
  return *this;
}
TransitionBuilder& TransitionBuilder::duration(float seconds) {
  // Negative and NaN lengths both fail the test and become 0, an instant switch.
  t().duration = seconds > 0 ? seconds : 0;
  return *this;
}
TransitionBuilder& TransitionBuilder::toSelf() {
  t().canTransitionToSelf = true;
  return *this;
}

LayerBuilder& LayerBuilder::state(const std::string& name, ClipPtr clip, float speed, const std::string& speedParameter) {
  AnimatorLayer& l = c_->layers()[static_cast<size_t>(layer_)];
  // The first state of a name wins: stateIndex returns the first match, so transitions could never
  // reach a second one by name.
  if (l.stateIndex(name) >= 0) {
    logf("animator controller: layer \"{}\" already has a state \"{}\"", l.name, name);
    return *this;
  }
  l.states.push_back({name, std::move(clip), speed, speedParameter});
  return *this;
}

LayerBuilder& LayerBuilder::defaultState(const std::string& name) {
  AnimatorLayer& l = c_->layers()[static_cast<size_t>(layer_)];
  int i = l.stateIndex(name);
  // A failed lookup keeps the earlier default, which is index 0, the first state added, unless it
  // was changed.
  if (i < 0)
    logf("animator controller: layer \"{}\" has no state \"{}\" to start in", l.name, name);
  else
    l.defaultState = i;
  return *this;
}

LayerBuilder& LayerBuilder::weight(float w) {
  c_->layers()[static_cast<size_t>(layer_)].defaultWeight = math::clamp01(w);
  return *this;
}

LayerBuilder& LayerBuilder::ikPass(bool on) {
  c_->layers()[static_cast<size_t>(layer_)].ikPass = on;
  return *this;
}

TransitionBuilder LayerBuilder::transition(const std::string& from, const std::string& to) {
  AnimatorLayer& l = c_->layers()[static_cast<size_t>(layer_)];
  int f = l.stateIndex(from), t = l.stateIndex(to);
  if (f < 0 || t < 0) {
    logf("animator controller: layer \"{}\" has no state \"{}\" for a transition", l.name, f < 0 ? from : to);
    return TransitionBuilder(c_, layer_, -1);
  }
  // Starts with no conditions, no exit time (-1), no fade and no self-transition. With Idle and
  // Run added in that order, Idle to Run is stored as from 0, to 1.
  l.transitions.push_back({f, t, {}, -1, 0, false});
  return TransitionBuilder(c_, layer_, static_cast<int>(l.transitions.size()) - 1);
}

TransitionBuilder LayerBuilder::anyTransition(const std::string& to) {
  AnimatorLayer& l = c_->layers()[static_cast<size_t>(layer_)];
  int t = l.stateIndex(to);
  if (t < 0) {
    logf("animator controller: layer \"{}\" has no state \"{}\" for a transition", l.name, to);
    return TransitionBuilder(c_, layer_, -1);
  }
  // A source of -1 stands for any state, so only the target has to exist.
  l.transitions.push_back({-1, t, {}, -1, 0, false});
  return TransitionBuilder(c_, layer_, static_cast<int>(l.transitions.size()) - 1);
}

AnimatorController& AnimatorController::addParameter(const std::string& name, ParameterType t, float v) {
  // A repeat keeps the first type and default value, even if the new call asks for others.
  if (parameterIndex(name) >= 0) {
    logf("animator controller: parameter \"{}\" declared twice", name);
    return *this;
  }
  parameters_.push_back({name, t, v});
  return *this;
}

AnimatorController& AnimatorController::addFloat(const std::string& name, float v) {
  return addParameter(name, ParameterType::Float, v);
}
AnimatorController& AnimatorController::addBool(const std::string& name, bool v) {
  return addParameter(name, ParameterType::Bool, v ? 1.0f : 0.0f);
}
AnimatorController& AnimatorController::addTrigger(const std::string& name) {
  return addParameter(name, ParameterType::Trigger, 0);
}

LayerBuilder AnimatorController::addLayer(const std::string& name) {
  AnimatorLayer l;
  l.name = name;
  // Tested before the push, so the first layer alone starts with the IK pass on;
  // LayerBuilder::ikPass can change it later.
  l.ikPass = layers_.empty();
  layers_.push_back(std::move(l));
  return LayerBuilder(this, static_cast<int>(layers_.size()) - 1);
}

int AnimatorController::parameterIndex(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::layerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace vt
