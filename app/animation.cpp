// Animation in the voidtrek program: the animation stage, and script commands that drive animators.
#include <string>

#include "app/Extension.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/automation/Script.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

// Adds the error text that parseNumber does not give, naming the word it refused, so a command can
// simply return false after it.
bool number(const std::string& text, float& out, std::string& error) {
  if (vt::Script::parseNumber(text, out)) return true;
  error = "expected a number, got \"" + text + "\"";
  return false;
}

// A layer index: a whole number that fits an int (-1 means the first layer that has the state).
bool layerNumber(const std::string& text, int& out, std::string& error) {
  // The range is tested on the long long, before the cast, so the narrowing to int cannot lose
  // anything: 3000000000 and -2 are both refused. On failure out keeps the value the caller gave
  // it.
  long long v;
  if (vt::Script::parseInteger(text, v) && v >= -1 && v <= 1000000) return out = static_cast<int>(v), true;
  error = "expected a layer number (-1 or more), got \"" + text + "\"";
  return false;
}

// A missing object and an object without an animator end alike: one failure message and null.
// Callers then do nothing more.
vt::Animator* animatorOf(vt::ScriptContext& ctx, const std::string& name) {
  vt::Object* o = ctx.world().find(name);
  vt::Animator* a = o ? o->getComponent<vt::Animator>() : nullptr;
  if (!a) ctx.fail("no active object named \"" + name + "\" with an animator");
  return a;
}

// The commands find the animator by name at each call and keep no pointer, so nothing here dangles
// when a scene goes.
class AnimationExtension : public app::AppExtension {
 public:
  // Runs before main builds the services and loads the first scene, so the stage is there when
  // their objects appear.
  void install(vt::World& world, const app::Options&) override { world.ensureSystem<vt::AnimationSystem>(); }

  void registerCommands() override {
    // As in the other commands here, false means wrong words with error set, while an animator
    // that is not found has gone through ctx.fail and returns true.
    vt::Script::addCommand("animator trigger", [](vt::ScriptContext& ctx, const std::vector<std::string>& a, std::string& error) {
      if (a.size() != 2) {
        error = "usage: animator trigger OBJECT TRIGGER";
        return false;
      }
      if (vt::Animator* an = animatorOf(ctx, a[0])) an->setTrigger(a[1]);
      return true;
    });
    vt::Script::addCommand("animator float", [](vt::ScriptContext& ctx, const std::vector<std::string>& a, std::string& error) {
      float v = 0;
      if (a.size() != 3) {
        error = "usage: animator float OBJECT PARAMETER VALUE";
        return false;
      }
      // The number is checked before the object is looked up, so a bad value is refused as such
      // even when the object is missing too.
      if (!number(a[2], v, error)) return false;
      if (vt::Animator* an = animatorOf(ctx, a[0])) an->setFloat(a[1], v);
      return true;
    });
    vt::Script::addCommand("expect animator", [](vt::ScriptContext& ctx, const std::vector<std::string>& a, std::string& error) {
      int layer = 0;
      if (a.size() != 3) {
        error = "usage: expect animator OBJECT LAYER STATE";
        return false;
      }
      if (!layerNumber(a[1], layer, error)) return false;
      vt::Animator* an = animatorOf(ctx, a[0]);
      // A null animator has already been reported, so it must not be asked for its state.
      if (an && !an->isInState(layer, a[2]))
        ctx.fail("animator of \"" + a[0] + "\" plays \"" + an->currentState(layer) + "\" on layer " +
                 a[1] + ", not \"" + a[2] + "\"");
      return true;
    });
    vt::Script::addCommand("animator play", [](vt::ScriptContext& ctx, const std::vector<std::string>& a, std::string& error) {
      if (a.size() < 2 || a.size() > 4) {
        error = "usage: animator play OBJECT STATE [LAYER] [NORMALISED-TIME]";
        return false;
      }
      // These stand for the words left out. The third word is read as the layer in every case, so
      // a time can only follow a layer; write -1 for the layer when just the time matters.
      int layer = -1;
      float t = 0;
      // The size tests come first and keep a[2] and a[3] from being read when they were not given.
      if (a.size() > 2 && !layerNumber(a[2], layer, error)) return false;
      if (a.size() > 3 && !number(a[3], t, error)) return false;
      if (vt::Animator* an = animatorOf(ctx, a[0])) an->play(a[1], layer, t);
      return true;
    });
  }
};

}  // namespace

// Registers the extension from a static object, before main walks the list.
VOIDTREK_APP_EXTENSION(AnimationExtension)
