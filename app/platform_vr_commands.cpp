// Automation commands for the VR runtime: scripted headset state ("vr ...", "head look") and "vr state".
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/PlatformCommands.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/core/World.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"

namespace app::platform {
namespace {

using Args = std::vector<std::string>;

// The cast is made on the address, so another backend gives null and does not throw. The error is
// set in that case, and callers only have to return false.
vt::SimulatedVr* simulated(vt::ScriptContext& c, std::string& error) {
  auto* sim = dynamic_cast<vt::SimulatedVr*>(&c.world().ensureSystem<vt::VrSystem>().runtime());
  if (!sim) error = "the VR runtime is \"" + std::string(c.world().ensureSystem<vt::VrSystem>().runtime().backendName()) +
                    "\"; this command needs --vr simulated";
  return sim;
}

// On failure out is left unset, so callers must return before reading it. The usage text comes
// from the caller, which lets the error name the right command.
bool onOff(const Args& a, const char* usage, bool& out, std::string& error) {
  if (a.size() == 1 && (a[0] == "on" || a[0] == "off")) {
    out = a[0] == "on";
    return true;
  }
  error = std::string("usage: ") + usage;
  return false;
}

// The count is tested first, so a[0] and a[1] exist when they are parsed. If only the second word
// is bad, x may already be written; use the angles only after true.
bool twoAngles(const Args& a, const char* usage, float& x, float& y, std::string& error) {
  if (a.size() != 2 || !vt::Script::parseNumber(a[0], x) || !vt::Script::parseNumber(a[1], y)) {
    error = std::string("usage: ") + usage + " (degrees)";
    return false;
  }
  return true;
}

// Registers "vr WORD": the handler gets the simulated runtime.
void addVrCommand(const std::string& word, std::function<bool(vt::ScriptContext&, vt::SimulatedVr&, const Args&, std::string&)> f) {
  // The runtime is looked up when the command runs, since main registers commands before there is
  // a world. With no simulated runtime the && stops before the null pointer is used, and e already
  // tells why.
  vt::Script::addCommand("vr " + word, [f](vt::ScriptContext& c, const Args& a, std::string& e) {
    vt::SimulatedVr* sim = simulated(c, e);
    return sim && f(c, *sim, a, e);
  });
}

// For buttons that scripts switch by hand: "on" leaves the button set until a later "off", and no
// frame is run here.
void addButtonCommand(const std::string& word, vt::VrButton b) {
  addVrCommand(word, [word, b](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    bool on;
    // The temporary string lives until the call ends, which is long enough for onOff to copy it
    // into the error.
    if (!onOff(a, ("vr " + word + " on|off").c_str(), on, e)) return false;
    vr.setButton(b, on);
    return true;
  });
}

// "vr WORD press|down|up": a button pressed for one frame, or held and released.
void addPressCommand(const std::string& word, vt::VrButton b) {
  addVrCommand(word, [word, b](vt::ScriptContext& c, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    if (a.size() != 1 || (a[0] != "press" && a[0] != "down" && a[0] != "up"))
      return e = "usage: vr " + word + " press|down|up", false;
    // "press" and "down" both start by setting the button; only "up" clears it.
    vr.setButton(b, a[0] != "up");
    if (a[0] == "press") {
      // A frame has to run between setting and clearing, or no frame would see the button down. So
      // "press" moves the game on by one frame, while "down" and "up" do not.
      c.stepFrames(1);
      vr.setButton(b, false);
    }
    return true;
  });
}

// The runtime's state of this frame as one JSON line.
std::string vrStateLine(const vt::VrRuntime& vr) {
  vt::JsonLine j;
  j.add("backend", vr.backendName()).add("desktopMode", vr.desktopMode()).add("headset", vr.headsetTypeName());
  std::string connected = "[";
  for (auto c : {vt::VrController::LeftRemote, vt::VrController::RightRemote, vt::VrController::HeadsetTouchpad})
    if (vr.isConnected(c)) connected += (connected.size() > 1 ? ", " : "") + vt::JsonLine::quote(vt::controllerName(c));
  j.addRaw("connected", connected + "]").add("active", vt::controllerName(vr.activeController()));
  // The names are the words of the button commands, and their order here is the order in the
  // printed lists.
  static const std::pair<const char*, vt::VrButton> buttons[] = {{"click", vt::VrButton::TouchpadClick},
                                                                 {"trigger", vt::VrButton::Trigger},
                                                                 {"back", vt::VrButton::Back},
                                                                 {"dpad", vt::VrButton::DpadDown}};
  // Three separate lists, because each button is asked three questions and may belong in more than
  // one of them.
  std::string held = "[", pressed = "[", released = "[";
  auto append = [](std::string& list, const char* name) { list += (list.size() > 1 ? ", " : "") + vt::JsonLine::quote(name); };
  for (auto& [name, b] : buttons) {
    if (vr.buttonHeld(b)) append(held, name);
    if (vr.buttonPressed(b)) append(pressed, name);
    if (vr.buttonReleased(b)) append(released, name);
  }
  j.addRaw("held", held + "]").addRaw("pressed", pressed + "]").addRaw("released", released + "]");
  j.add("touching", vr.touchpadTouched());
  // Printed as an array of x and y, built as text from two JSON numbers.
  vt::Vec2 axis = vr.touchpadAxis();
  j.addRaw("axis", "[" + vt::JsonLine::number(axis.x) + ", " + vt::JsonLine::number(axis.y) + "]");
  // A recentre of either remote counts; the line does not tell which one it was.
  j.add("recentred", vr.recentredThisFrame(vt::VrController::LeftRemote) || vr.recentredThisFrame(vt::VrController::RightRemote));
  // The angles are worked out from the rotation, and one rotation has several sets of angles: a
  // yaw of 270 and one of -90 are the same turn. Compare with that in mind.
  j.add("controllerEuler", vt::math::eulerAngles(vr.controllerLocalRotation()));
  j.add("headEuler", vt::math::eulerAngles(vr.headPose().rotation));
  return j.str();
}

}  // namespace

void registerVrCommands() {
  addVrCommand("controller", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    static const std::pair<const char*, vt::VrController> kinds[] = {{"right", vt::VrController::RightRemote},
                                                                     {"left", vt::VrController::LeftRemote},
                                                                     {"touchpad", vt::VrController::HeadsetTouchpad},
                                                                     {"none", vt::VrController::None}};
    // The size test is part of the condition, so a[0] is not read when no word was given. No word,
    // too many or an unknown one all fall through to the usage text.
    for (auto& [name, c] : kinds)
      if (a.size() == 1 && a[0] == name) {
        vr.setController(c);
        return true;
      }
    e = "usage: vr controller right|left|touchpad|none";
    return false;
  });
  addVrCommand("headset", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    // Left unset here and used only after headsetModelFromName has accepted the word.
    vt::HeadsetModel m;
    if (a.size() != 1 || !vt::headsetModelFromName(a[0], m))
      return e = "usage: vr headset go|R320|R321|R322|R323|R324|R325|none", false;
    vr.setHeadsetModel(m);
    return true;
  });
  // Click and trigger take on|off, while back and dpad below take press|down|up, with a one-frame
  // press of their own.
  addButtonCommand("click", vt::VrButton::TouchpadClick);
  addButtonCommand("trigger", vt::VrButton::Trigger);
  // Has the form of the button commands, but touch is a separate state of the runtime and not a
  // VrButton.
  addVrCommand("touch", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    bool on;
    if (!onOff(a, "vr touch on|off", on, e)) return false;
    vr.setTouch(on);
    return true;
  });
  addPressCommand("back", vt::VrButton::Back);
  addPressCommand("dpad", vt::VrButton::DpadDown);
  addVrCommand("axis", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    // Parsed as doubles and checked against the range before being narrowed to float. The limits
    // count as valid: 1 and -1 pass, 1.5 does not.
    double x, y;
    if (a.size() != 2 || !vt::Script::parseNumber(a[0], x) || !vt::Script::parseNumber(a[1], y) || std::abs(x) > 1 || std::abs(y) > 1)
      return e = "usage: vr axis X Y (each -1..1)", false;
    vr.setAxis({static_cast<float>(x), static_cast<float>(y)});
    return true;
  });
  addVrCommand("recenter", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    // Extra words are refused, not ignored, so a mistyped line does not pass unnoticed.
    if (!a.empty()) return e = "usage: vr recenter", false;
    vr.pressRecentre();
    return true;
  });
  addVrCommand("aim", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    float yaw, pitch;
    if (!twoAngles(a, "vr aim YAW PITCH", yaw, pitch, e)) return false;
    // The command takes yaw first but euler takes pitch first, so the two change places: "vr aim
    // 30 10" gives euler(10, 30, 0), with no roll.
    vr.setControllerRotation(vt::math::euler(pitch, yaw, 0));
    return true;
  });
  addVrCommand("devices", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    // At least one name is needed, so this command cannot set an empty list. The names are passed
    // on as they are, without a check here.
    if (a.empty()) return e = "usage: vr devices NAME...", false;
    vr.setSupportedDevices(a);
    return true;
  });
  // Registered directly, since addVrCommand would refuse it on a runtime that is not simulated.
  vt::Script::addCommand("vr state", [](vt::ScriptContext& c, const Args& a, std::string& e) {
    if (!a.empty()) return e = "usage: vr state", false;
    c.print(vrStateLine(c.world().ensureSystem<vt::VrSystem>().runtime()));
    return true;
  });
  // Answers with an error in every case. The list of words is written by hand, so a new "vr"
  // command has to be added to it as well.
  vt::Script::addCommand("vr", [](vt::ScriptContext&, const Args& a, std::string& e) {
    e = "unknown vr command \"" + (a.empty() ? std::string() : a[0]) +
        "\" (state, controller, headset, click, touch, trigger, back, dpad, axis, recenter, aim, devices)";
    return false;
  });
  // The name does not begin with "vr", so addVrCommand cannot register it and the check for a
  // simulated runtime is made here.
  vt::Script::addCommand("head look", [](vt::ScriptContext& c, const Args& a, std::string& e) {
    float yaw, pitch;
    vt::SimulatedVr* sim = simulated(c, e);
    // The runtime is tested first, so the usage text does not replace the error about the wrong
    // backend.
    if (!sim || !twoAngles(a, "head look YAW PITCH", yaw, pitch, e)) return false;
    // Takes yaw and pitch in the order they were typed, unlike the euler call in "vr aim".
    sim->setHeadLook(yaw, pitch);
    return true;
  });
}

}  // namespace app::platform
