// Every boolean query for every rig, input kind and input, desktop additions included: a row names the inputs held
// in the frame before and in this frame, and exactly the queries that must answer true.
#include <set>
#include <string>
#include <vector>

#include "tests/game/input/InputFixture.h"

namespace game::test {
namespace {

// The inputs held during one frame. The defaults mean nothing is held, so a row names only what
// matters to it.
struct Pad {
  bool click = false, trigger = false, back = false, dpad = false, touch = false;
  vt::Vec2 axis{0};
  bool mouse0 = false, mouse1 = false;
  std::vector<vt::Key> keys{};
  // A momentary press rather than a held state, so it has no matching release.
  bool recentre = false;
};

// One case of the matrix. A press or release shows only as a difference between before and now:
// the same input in both is a hold, and in before alone it is a release.
struct Row {
  const char* label;
  const char* rig;   // marker object: "OVR", "GVR" or "" for none
  const char* kind;  // ovrControllerType
  bool desktop;
  Pad before, now;
  // Compared as a whole, so a query that wrongly answers true fails the row just as a missing one
  // does.
  std::set<std::string> expectTrue;
};

// Asks each query once and collects the names of those that hold. A new query has to be noted here
// too, or the matrix will not notice its answers.
std::set<std::string> trueQueries(uniControllerInput& u) {
  std::set<std::string> out;
  auto note = [&](const char* n, bool v) {
    if (v) out.insert(n);
  };
  note("commandThrustForward", u.commandThrustForward());
  note("commandThrustBackwards", u.commandThrustBackwards());
  note("touchPadClick", u.touchPadClick());
  note("touchPadButtonDown", u.touchPadButtonDown());
  note("touchPadButtonUp", u.touchPadButtonUp());
  note("touchPadTouchDown", u.touchPadTouchDown());
  note("touchPadIsTouching", u.touchPadIsTouching());
  note("touchPadTouchUp", u.touchPadTouchUp());
  note("menuButtonClick", u.menuButtonClick());
  note("backButtonUp", u.backButtonUp());
  note("recentered", u.recentered());
  note("recenterState", u.recenterState());
  note("recenterDown", u.recenterDown());
  return out;
}

// The kinds and pads stand above kRows because objects in one file are initialised from top to
// bottom, and the rows copy them.
const char* kHand = "gearTouchController";
const char* kHead = "gearHeadMountedControl";

// Touchpad axis y: +1 is the top of the pad (position y 0), -0.5 lands exactly on the 0.75 split.
const Pad kClickTop{.click = true, .axis = {0, 1}};
const Pad kClickBottom{.click = true, .axis = {0, -1}};
// Position y is 0.5 + 0.5 / 2 = 0.75. Neither thrust answers there, so both comparisons with the
// split exclude equality.
const Pad kClickSplit{.click = true, .axis = {0, -0.5f}};
const Pad kTrigger{.trigger = true};
const Pad kBack{.back = true};
const Pad kDpad{.dpad = true};
const Pad kTouch{.touch = true};
const Pad kMouse0{.mouse0 = true};
const Pad kNothing{};

// The trigger is not a full twin of the pad click: pressing it gives touchPadClick but no
// touchPadButtonDown, though its release does give touchPadButtonUp. Swiping down on the headset
// opens the menu only in the frame it begins. On the desktop, backspace counts as the back button
// only while the kind is "none", with or without a rig, whereas the up arrow thrusts in each
// combination listed.
const Row kRows[] = {
    // the hand-held controller
    {"hand click top", "OVR", kHand, false, kNothing, kClickTop,
     {"commandThrustForward", "touchPadClick", "touchPadButtonDown"}},
    {"hand click bottom", "OVR", kHand, false, kNothing, kClickBottom,
     {"commandThrustBackwards", "touchPadClick", "touchPadButtonDown"}},
    {"hand click on the split", "OVR", kHand, false, kNothing, kClickSplit, {"touchPadClick", "touchPadButtonDown"}},
    {"hand trigger", "OVR", kHand, false, kNothing, kTrigger, {"commandThrustForward", "touchPadClick"}},
    {"hand click released", "OVR", kHand, false, kClickTop, kNothing, {"touchPadButtonUp"}},
    {"hand trigger released", "OVR", kHand, false, kTrigger, kNothing, {"touchPadButtonUp"}},
    {"hand touch begins", "OVR", kHand, false, kNothing, kTouch, {"touchPadTouchDown", "touchPadIsTouching"}},
    {"hand touch held", "OVR", kHand, false, kTouch, kTouch, {"touchPadIsTouching"}},
    {"hand touch ends", "OVR", kHand, false, kTouch, kNothing, {"touchPadTouchUp"}},
    {"hand back released", "OVR", kHand, false, kBack, kNothing, {"menuButtonClick", "backButtonUp"}},
    {"hand back held", "OVR", kHand, false, kNothing, kBack, {}},
    {"hand recentre", "OVR", kHand, false, kNothing, Pad{.recentre = true}, {"recentered"}},
    {"hand mouse does nothing", "OVR", kHand, false, kNothing, kMouse0, {}},
    // the headset touchpad
    {"head finger down", "OVR", kHead, false, kNothing, kMouse0, {"touchPadClick", "touchPadButtonDown"}},
    {"head finger lifted", "OVR", kHead, false, kMouse0, kNothing, {"touchPadButtonUp"}},
    {"head swipe down", "OVR", kHead, false, kNothing, kDpad, {"menuButtonClick"}},
    {"head swipe down held", "OVR", kHead, false, kDpad, kDpad, {}},
    {"head back released", "OVR", kHead, false, kBack, kNothing, {"backButtonUp"}},
    {"head touch begins", "OVR", kHead, false, kNothing, kTouch, {"touchPadTouchDown", "touchPadIsTouching"}},
    {"head touch ends", "OVR", kHead, false, kTouch, kNothing, {"touchPadTouchUp"}},
    {"head controller click is not the pad", "OVR", kHead, false, kNothing, kClickTop, {}},
    {"head recentre", "OVR", kHead, false, kNothing, Pad{.recentre = true}, {}},
    // nothing answers before the kind is known, on the Daydream rig, or without a rig
    {"none click", "OVR", "none", false, kNothing, kClickTop, {}},
    {"none back", "OVR", "none", false, kBack, kNothing, {}},
    {"none mouse", "OVR", "none", false, kNothing, kMouse0, {}},
    {"gvr click", "GVR", kHand, false, kNothing, kClickTop, {}},
    {"gvr back", "GVR", kHand, false, kBack, kNothing, {}},
    {"no rig click", "", kHand, false, kNothing, kClickTop, {}},
    {"no rig trigger", "", kHand, false, kNothing, kTrigger, {}},
    // desktop additions
    {"desktop up arrow", "OVR", "none", true, kNothing, Pad{.keys = {vt::Key::UpArrow}}, {"commandThrustForward"}},
    {"desktop left mouse", "OVR", "none", true, kNothing, kMouse0, {"commandThrustForward"}},
    {"desktop down arrow", "OVR", "none", true, kNothing, Pad{.keys = {vt::Key::DownArrow}},
     {"commandThrustBackwards"}},
    {"desktop right mouse", "OVR", "none", true, kNothing, Pad{.mouse1 = true}, {"commandThrustBackwards"}},
    {"desktop space held", "OVR", "none", true, kNothing, Pad{.keys = {vt::Key::Space}}, {"touchPadButtonDown"}},
    {"desktop space released", "OVR", "none", true, Pad{.keys = {vt::Key::Space}}, kNothing, {"touchPadButtonUp"}},
    {"desktop c released", "OVR", "none", true, Pad{.keys = {vt::Key::C}}, kNothing,
     {"menuButtonClick", "recentered"}},
    {"desktop backspace released", "OVR", "none", true, Pad{.keys = {vt::Key::Backspace}}, kNothing,
     {"backButtonUp"}},
    {"desktop backspace with a hand controller", "OVR", kHand, true, Pad{.keys = {vt::Key::Backspace}}, kNothing, {}},
    {"desktop backspace on the Daydream rig with a known kind", "GVR", kHand, true,
     Pad{.keys = {vt::Key::Backspace}}, kNothing, {}},
    {"desktop backspace without a rig", "", "none", true, Pad{.keys = {vt::Key::Backspace}}, kNothing,
     {"backButtonUp"}},
    {"desktop up arrow with a hand controller", "OVR", kHand, true, kNothing, Pad{.keys = {vt::Key::UpArrow}},
     {"commandThrustForward"}},
    {"desktop keys on the Daydream rig", "GVR", kHand, true, kNothing, Pad{.keys = {vt::Key::UpArrow}},
     {"commandThrustForward"}},
    {"desktop keys without a rig", "", "none", true, Pad{.keys = {vt::Key::C}}, kNothing,
     {"menuButtonClick", "recentered"}},
};

class QueryMatrix : public InputFixture, public ::testing::WithParamInterface<Row> {
 protected:
  // Makes the inputs exactly those of the pad. Each held input is written, false ones included, so
  // nothing from the frame before lingers into the next.
  void apply(const Pad& p) {
    // Null once useDesktop has run; the headset fields of a desktop row are then ignored.
    if (vr) {
      vr->setButton(vt::VrButton::TouchpadClick, p.click);
      vr->setButton(vt::VrButton::Trigger, p.trigger);
      vr->setButton(vt::VrButton::Back, p.back);
      vr->setButton(vt::VrButton::DpadDown, p.dpad);
      vr->setTouch(p.touch);
      vr->setAxis(p.axis);
      if (p.recentre) vr->pressRecentre();
    }
    // Comes before the mouse buttons and keys are set, since releasing afterwards would undo them.
    keys().releaseAll();
    keys().setMouseButton(0, p.mouse0);
    keys().setMouseButton(1, p.mouse1);
    for (vt::Key k : p.keys) keys().setKey(k, true);
  }
};

// The first frame turns before into the previous state and the second sets now against it; with a
// single frame no press or release could be told from a hold.
TEST_P(QueryMatrix, answersExactlyTheseQueries) {
  const Row& row = GetParam();
  // The runtime is chosen before makeInput so that the component starts on the one it will be
  // asked about.
  if (row.desktop) useDesktop();
  else vr->setController(vt::VrController::RightRemote);
  makeInput(row.rig);
  // Also turns automatic switching off. Otherwise the connected right remote would replace a
  // "none" or headset kind during the frames below.
  useKind(row.kind);
  apply(row.before);
  frames(1);
  apply(row.now);
  frames(1);
  EXPECT_EQ(trueQueries(*uci), row.expectTrue) << row.label;
}

// Each row becomes a test of its own, named after its label. It has to follow kRows, whose rows
// are copied here.
INSTANTIATE_TEST_SUITE_P(AllKinds, QueryMatrix, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) {
                           // Labels must still differ once spaces and punctuation have become
                           // underscores, because GoogleTest rejects duplicate names.
                           std::string n = i.param.label;
                           // Replaced in place, for instance "hand click top" to "hand_click_top".
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace game::test
