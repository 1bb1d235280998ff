/*
 * Runs a small state machine per controller layer and writes the resulting pose to the object's
 * descendants. Callers change parameters or start states at any time; evaluate() then advances the
 * clocks, tests transitions and applies the layers in order, each blended over what the earlier
 * ones wrote. Parameters of every type share one float array in controller order, with bools and
 * triggers held as 0 or 1. Playback data is built on demand by ensurePlayback, and names that
 * cannot be found are logged once through a shared list.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {

// Layers, cached targets and logged names are not copied. The copied values already match the
// parameter count, so ensurePlayback keeps them and only builds the layers.
Animator::Animator(const Animator& o) : Component(o), speed(o.speed), controller_(o.controller_), values_(o.values_) {
  ensurePlayback();
}

// Values and layers must be cleared first: ensurePlayback rebuilds them only when their counts
// differ, so a new controller of equal size would otherwise inherit the old state.
void Animator::setController(ControllerPtr c) {
  controller_ = std::move(c);
  values_.clear();
  layers_.clear();
  targets_.clear();
  ensurePlayback();
}

void Animator::ensurePlayback() {
  if (!controller_) return;
  const auto& params = controller_->parameters();
  if (values_.size() != params.size()) {
    values_.clear();
    // Triggers start unset whatever default the parameter carries.
    for (const auto& p : params) values_.push_back(p.type == ParameterType::Trigger ? 0.0f : p.defaultValue);
  }
  const auto& layers = controller_->layers();
  if (layers_.size() != layers.size()) {
    layers_.assign(layers.size(), LayerPlay{});
    for (size_t i = 0; i < layers.size(); ++i) {
      // A layer without states gets -1, which evaluate() skips; an out-of-range default is clamped
      // to a real state.
      layers_[i].state = layers[i].states.empty() ? -1 : std::clamp(layers[i].defaultState, 0, static_cast<int>(layers[i].states.size()) - 1);
      // The first layer starts at full weight, ignoring its configured one, as there is nothing
      // below to blend over.
      layers_[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    }
  }
}

// An explicit layer has to contain the state itself; there is no fallback to another layer.
// Returns -1 on failure.
int Animator::resolveLayer(const std::string& state, int layer) const {
  if (!controller_) return -1;
  const auto& layers = controller_->layers();
  if (layer >= 0) return layer < static_cast<int>(layers.size()) && layers[static_cast<size_t>(layer)].stateIndex(state) >= 0 ? layer : -1;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].stateIndex(state) >= 0) return static_cast<int>(i);
  return -1;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  ensurePlayback();
  int l = resolveLayer(state, layer);
  if (l < 0) {
    logf("animator on \"{}\": no state \"{}\" on layer {}", object() ? object()->name() : "", state, layer);
    return;
  }
  LayerPlay& lp = layers_[static_cast<size_t>(l)];
  lp.state = controller_->layers()[static_cast<size_t>(l)].stateIndex(state);
  lp.time = normalizedTime;
  // Drops any fade in progress, which would otherwise replace the new state when it completed.
  lp.next = -1;
}

// The current state keeps playing while the new one fades in. Calling this during a fade replaces
// the target but not the source: with A fading into B, a fade to C runs from A to C.
void Animator::crossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
  ensurePlayback();
  int l = resolveLayer(state, layer);
  if (l < 0) {
    logf("animator on \"{}\": no state \"{}\" on layer {}", object() ? object()->name() : "", state, layer);
    return;
  }
  // A zero duration must not reach evaluate(), which divides by it. The resolved layer is passed
  // on, so play() does not search again.
  if (seconds <= 0) return play(state, l, normalizedTime);
  LayerPlay& lp = layers_[static_cast<size_t>(l)];
  lp.next = controller_->layers()[static_cast<size_t>(l)].stateIndex(state);
  lp.nextTime = normalizedTime;
  lp.fadeElapsed = 0;
  lp.fadeDuration = seconds;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<size_t>(layer)].time;
}

const std::string& Animator::currentState(int layer) const {
  // The function returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return none;
  int s = layers_[static_cast<size_t>(layer)].state;
  return s < 0 ? none : controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].next >= 0;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

int Animator::layerIndex(const std::string& name) const { return controller_ ? controller_->layerIndex(name) : -1; }

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float w) {
  ensurePlayback();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[static_cast<size_t>(layer)].weight = math::clamp01(w);
}

// Finds a parameter's index, or logs the name once and returns -1. `use` only words the message;
// the parameter's type is not checked.
int Animator::parameter(const std::string& name, const char* use) const {
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  if (i < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    logf("animator on \"{}\": no {} parameter \"{}\"", object() ? object()->name() : "", use, name);
  }
  return i;
}

void Animator::setTrigger(const std::string& name) {
  ensurePlayback();
  if (int i = parameter(name, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
  ensurePlayback();
  if (int i = parameter(name, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

// Looks the name up directly, so unlike the setters it stays silent about an unknown one.
bool Animator::isTriggerSet(const std::string& name) const {
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  return i >= 0 && static_cast<size_t>(i) < values_.size() && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setFloat(const std::string& name, float v) {
  ensurePlayback();
  if (int i = parameter(name, "float"); i >= 0) values_[static_cast<size_t>(i)] = v;
}

float Animator::getFloat(const std::string& name) const {
  int i = parameter(name, "float");
  return i >= 0 && static_cast<size_t>(i) < values_.size() ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::setBool(const std::string& name, bool v) {
  ensurePlayback();
  if (int i = parameter(name, "bool"); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
}

bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0; }

float Animator::stateSpeed(const AnimatorState& s) const {
  float v = s.speed * speed;
  if (!s.speedParameter.empty()) {
    int i = controller_->parameterIndex(s.speedParameter);
    if (i >= 0) v *= values_[static_cast<size_t>(i)];
  }
  return v;
}

bool Animator::conditionsHold(const AnimatorTransition& t, float sourceTime) const {
  // A transition with neither conditions nor an exit time leaves once the state has played through.
  float exitTime = t.exitTime >= 0 ? t.exitTime : (t.conditions.empty() ? 1.0f : -1.0f);
  // The time is not wrapped, so a looping state at 2.3 has long passed an exit time of 0.9 and may
  // leave at any point of its cycle.
  if (exitTime >= 0 && sourceTime < exitTime) return false;
  for (const auto& c : t.conditions) {
    int i = controller_->parameterIndex(c.parameter);
    // A missing parameter reads as 0, which satisfies False and also Less with a positive
    // threshold.
    float v = i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
    using K = TransitionCondition::Kind;
    bool ok = false;
    switch (c.kind) {
      case K::Trigger:
      case K::True: ok = v != 0; break;
      case K::False: ok = v == 0; break;
      case K::Greater: ok = v > c.threshold; break;
      case K::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only once the whole transition has been accepted, so a trigger survives when another
// condition fails.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (c.kind == TransitionCondition::Kind::Trigger)
      if (int i = controller_->parameterIndex(c.parameter); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

void Animator::startTransition(LayerPlay& lp, const AnimatorTransition& t) {
  // An instant cut leaves no fade behind, which also keeps a zero duration out of the division in
  // evaluate().
  if (t.duration <= 0) {
    lp.state = t.to;
    lp.time = 0;
    lp.next = -1;
    return;
  }
  lp.next = t.to;
  lp.nextTime = 0;
  lp.fadeElapsed = 0;
  lp.fadeDuration = t.duration;
}

// Resolves a track path, with the empty path meaning the object itself. Hits are cached, and a
// cached reference that has become null is searched for again. Misses are not cached, so a child
// added later is picked up although the miss is logged only once.
Object* Animator::target(const std::string& path) {
  auto it = targets_.find(path);
  if (it != targets_.end())
    if (Object* o = it->second.get()) return o;
  Object* o = path.empty() ? object() : object()->find(path);
  if (!o) {
    if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
      warned_.push_back(path);
      logf("animator on \"{}\": no child \"{}\" to animate", object()->name(), path);
    }
    return nullptr;
  }
  targets_[path] = Ref<Object>(o);
  return o;
}

void Animator::applyState(const AnimatorState& s, float normalized, float weight) {
  if (!s.clip || weight <= 0) return;
  // Looping keeps the fractional part, so 2.25 becomes 0.25 and -0.25 becomes 0.75. Other states
  // hold their first or last pose.
  float phase = s.loop() ? normalized - std::floor(normalized) : math::clamp01(normalized);
  float seconds = phase * s.clip->length();
  for (const auto& tr : s.clip->tracks()) {
    Object* o = target(tr.path);
    if (!o) continue;
    switch (tr.channel) {
      case AnimationClip::Channel::Position: {
        Vec3 v = AnimationClip::sampleVec(tr, seconds);
        // Below full weight the blend starts from the object's present value, which is the lower
        // layers' result if they animate it. With x at 2, a sample of 6 and weight 0.25, x becomes
        // 3.
        o->setLocalPosition(weight >= 1 ? v : math::lerp(o->localPosition(), v, weight));
        break;
      }
      case AnimationClip::Channel::Scale: {
        Vec3 v = AnimationClip::sampleVec(tr, seconds);
        o->setLocalScale(weight >= 1 ? v : math::lerp(o->localScale(), v, weight));
        break;
      }
      case AnimationClip::Channel::Rotation: {
        Quat q = AnimationClip::sampleRotation(tr, seconds);
        o->setLocalRotation(weight >= 1 ? q : math::slerp(o->localRotation(), q, weight));
        break;
      }
    }
  }
}

void Animator::evaluate(float dt) {
  ensurePlayback();
  if (!controller_) return;
  const auto& layers = controller_->layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    const AnimatorLayer& L = layers[i];
    LayerPlay& lp = layers_[i];
    if (lp.state < 0) continue;
    // Converts seconds to a share of the state's length: 0.5 s of a 2 s state at speed 1 adds
    // 0.25.
    lp.time += stateSpeed(L.states[static_cast<size_t>(lp.state)]) * dt / L.states[static_cast<size_t>(lp.state)].length();
    if (lp.next >= 0) {
      const AnimatorState& n = L.states[static_cast<size_t>(lp.next)];
      lp.nextTime += stateSpeed(n) * dt / n.length();
      lp.fadeElapsed += dt;
      if (lp.fadeElapsed >= lp.fadeDuration) {
        lp.state = lp.next;
        // The incoming state keeps the time it gained during the fade, so it does not restart when
        // it takes over.
        lp.time = lp.nextTime;
        lp.next = -1;
      }
    }
    // Nothing interrupts a running fade, but one that ended just above can be followed by a new
    // transition in the same frame. The first match wins, so the order of the transitions is their
    // priority.
    if (lp.next < 0)
      for (const auto& t : L.transitions) {
        // A negative `from` matches every state, except that the target itself is skipped unless
        // re-entry is allowed.
        if (t.from >= 0 ? t.from != lp.state : (t.to == lp.state && !t.canTransitionToSelf)) continue;
        // Transitions from any state are tested as if the source were at 1.0, so the default exit
        // time of 1 does not hold them back.
        if (!conditionsHold(t, t.from >= 0 ? lp.time : 1.0f)) continue;
        consumeTriggers(t);
        startTransition(lp, t);
        break;
      }
    // The source is posed first and the target blended over it by fade progress: 0.1 s into a 0.4
    // s fade at weight 1 gives the target 0.25. A fade begun this frame has weight 0 and adds
    // nothing yet.
    applyState(L.states[static_cast<size_t>(lp.state)], lp.time, lp.weight);
    if (lp.next >= 0)
      applyState(L.states[static_cast<size_t>(lp.next)], lp.nextTime, lp.weight * lp.fadeElapsed / lp.fadeDuration);
  }
}

HumanoidRig* Animator::rig() const {
  HumanoidRig* r = object() ? object()->getComponent<HumanoidRig>() : nullptr;
  // "#rig" is a marker in the list of logged names, so a missing rig is reported once, not on
  // every IK call.
  if (!r && std::find(warned_.begin(), warned_.end(), "#rig") == warned_.end()) {
    warned_.push_back("#rig");
    logf("animator on \"{}\": no humanoid rig for hand IK", object() ? object()->name() : "");
  }
  return r;
}

void Animator::setIKPosition(Hand h, const Vec3& p) {
  if (HumanoidRig* r = rig()) r->setIKPosition(h, p);
}
void Animator::setIKRotation(Hand h, const Quat& q) {
  if (HumanoidRig* r = rig()) r->setIKRotation(h, q);
}
void Animator::setIKPositionWeight(Hand h, float w) {
  if (HumanoidRig* r = rig()) r->setIKPositionWeight(h, w);
}
void Animator::setIKRotationWeight(Hand h, float w) {
  if (HumanoidRig* r = rig()) r->setIKRotationWeight(h, w);
}

void Animator::onEnable() { world().ensureSystem<AnimationSystem>().add(this); }

// Looks the system up without creating it, since it may not exist when the animator is disabled.
void Animator::onDisable() {
  if (auto* s = world().system<AnimationSystem>()) s->remove(this);
}

// Builds the array as text because it is added raw; state names go through quote so that special
// characters keep the JSON valid.
void Animator::describe(JsonLine& j) const {
  std::string layers = "[";
  for (int i = 0; i < layerCount(); ++i) {
    if (i) layers += ",";
    layers += "{\"state\":" + JsonLine::quote(currentState(i)) + ",\"normalizedTime\":" + JsonLine::number(normalizedTime(i)) + "}";
  }
  j.addRaw("animatorLayers", layers + "]");
}

}  // namespace vt
