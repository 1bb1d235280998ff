// The player body in the voidtrek program: automation commands that follow a named object's flight, so a script
// can check that thrust moves the body the way it faces, that steering turns it and that its speed stays in
// bounds at every physics step.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/Extension.h"
#include "engine/automation/Script.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace {

using Args = std::vector<std::string>;

// Where a tracked object was when tracking began, and the fastest its body went since.
struct Track {
  vt::Ref<vt::Object> object;
  vt::Vec3 position{0};
  vt::Quat rotation{1, 0, 0, 0};
  float peakSpeed = 0;
};

class FlightTracks : public vt::System {
 public:
  explicit FlightTracks(vt::World&) {}
  void fixedStep(float) override {
    for (auto& [name, t] : tracks)
      if (t.object)
        if (auto* rb = t.object->getComponent<vt::RigidBody>())
          t.peakSpeed = std::max(t.peakSpeed, glm::length(rb->velocity()));
  }
  // After the physics step, so the speeds read are the ones it left.
  int order() const override { return 1000; }
  std::map<std::string, Track> tracks;
};

// The tracked object of that name, or a failed expectation saying why there is none.
const Track* tracked(vt::ScriptContext& c, const std::string& name) {
  auto& tracks = c.world().ensureSystem<FlightTracks>().tracks;
  auto it = tracks.find(name);
  if (it == tracks.end()) return c.fail("\"" + name + "\" is not tracked (use: track " + name + ")"), nullptr;
  if (!it->second.object) return c.fail("\"" + name + "\" no longer exists"), nullptr;
  return &it->second;
}

bool axisOf(const std::string& word, vt::Vec3& axis) {
  static const std::pair<const char*, vt::Vec3> axes[] = {{"forward", {0, 0, 1}}, {"back", {0, 0, -1}},
                                                          {"right", {1, 0, 0}},   {"left", {-1, 0, 0}},
                                                          {"up", {0, 1, 0}},      {"down", {0, -1, 0}}};
  for (auto& [name, a] : axes)
    if (word == name) return axis = a, true;
  return false;
}

class PlayerExtension : public app::AppExtension {
 public:
  void registerCommands() override {
    vt::Script::addCommand("track", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 1) return e = "usage: track NAME", false;
      vt::Object* o = c.world().find(a[0]);
      if (!o) return c.fail("no active object named \"" + a[0] + "\" to track"), true;
      c.world().ensureSystem<FlightTracks>().tracks[a[0]] = Track{o, o->position(), o->rotation(), 0};
      return true;
    });
    vt::Script::addCommand("expect speed", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      float limit;
      if (a.size() != 3 || a[1] != "below" || !vt::Script::parseNumber(a[2], limit))
        return e = "usage: expect speed NAME below M/S", false;
      if (const Track* t = tracked(c, a[0]))
        if (t->peakSpeed > limit)
          c.fail("\"" + a[0] + "\" reached " + std::to_string(t->peakSpeed) + " m/s, above " + a[2]);
      return true;
    });
    vt::Script::addCommand("expect moved", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      vt::Vec3 axis;
      float least;
      if (a.size() != 3 || !axisOf(a[1], axis) || !vt::Script::parseNumber(a[2], least))
        return e = "usage: expect moved NAME forward|back|right|left|up|down METRES", false;
      if (const Track* t = tracked(c, a[0])) {
        const float along = glm::dot(t->object->position() - t->position, t->rotation * axis);
        if (along < least)
          c.fail("\"" + a[0] + "\" moved " + std::to_string(along) + " m " + a[1] + ", less than " + a[2]);
      }
      return true;
    });
    vt::Script::addCommand("expect turned", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      float least;
      const bool yaw = a.size() == 3 && (a[1] == "right" || a[1] == "left");
      const bool pitch = a.size() == 3 && (a[1] == "up" || a[1] == "down");
      if ((!yaw && !pitch) || !vt::Script::parseNumber(a[2], least))
        return e = "usage: expect turned NAME right|left|up|down DEGREES", false;
      if (const Track* t = tracked(c, a[0])) {
        // Turning right is positive about the start's up axis, looking down positive about its right axis.
        const vt::Vec3 about = t->rotation * (yaw ? vt::Vec3(0, 1, 0) : vt::Vec3(1, 0, 0));
        const vt::Vec3 from = t->rotation * vt::Vec3(0, 0, 1);
        const vt::Vec3 to = t->object->forward();
        float turned = vt::math::signedAngle(from, to - about * glm::dot(to, about), about);
        if (a[1] == "left" || a[1] == "up") turned = -turned;
        if (turned < least)
          c.fail("\"" + a[0] + "\" turned " + std::to_string(turned) + " degrees " + a[1] + ", less than " + a[2]);
      }
      return true;
    });
  }
};

}  // namespace

VOIDTREK_APP_EXTENSION(PlayerExtension)
