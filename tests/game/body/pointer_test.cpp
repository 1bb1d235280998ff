// The laser pointer: its source and range by input kind, the pointer layers, the reticle on the surface, and the
// enter / exit / down / click events in the order a player's hand makes them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/OVRLaserPointer.h"
#include "tests/game/body/BodyFixture.h"

namespace game::test {
namespace {

// Writes every pointer event it hears as "kind name" into a shared list.
class Recorder : public vt::Component,
                 public vt::ui::IPointerEnterHandler,
                 public vt::ui::IPointerExitHandler,
                 public vt::ui::IPointerDownHandler,
                 public vt::ui::IPointerClickHandler {
 public:
  // Not owned, and note() uses it without a null check, so it has to be set before the first event
  // arrives; button() points it at the fixture's list.
  std::vector<std::string>* events = nullptr;
  // Runs after "exit" has been noted, so the event stays in the list even when the callback
  // destroys objects.
  std::function<void()> whenLeft;
  void onPointerEnter(vt::ui::PointerEventData&) override { note("enter"); }
  void onPointerExit(vt::ui::PointerEventData&) override {
    note("exit");
    if (whenLeft) whenLeft();
  }
  void onPointerDown(vt::ui::PointerEventData&) override { note("down"); }
  void onPointerClick(vt::ui::PointerEventData&) override { note("click"); }

 private:
  void note(const char* kind) { events->push_back(std::string(kind) + " " + object()->name()); }
};

using Events = std::vector<std::string>;

// Lays out a controller, a head and a pointer, then turns the hand or the head and compares the
// events of single frames. The hand stays at the origin, so a button on the z axis is hit straight
// on.
class PointerTest : public BodyFixture {
 protected:
  PointerTest() {
    hand = world.createObject("OVRController");
    head = world.createObject("CenterEyeAnchor");
    // The head is 0.6 above the hand, so a ray from one cannot be mistaken for a ray from the
    // other.
    head->setPosition({0, 0.6f, 0});
    pointerObject = world.createObject("OVRControllerPointer");
    line = pointerObject->addComponent<vt::LineRenderer>();
    reticle = world.createObject("reticle", pointerObject);
    laser = pointerObject->addComponent<OVRLaserPointer>();
    useKind("gearTouchController");
    frames(1);
  }
  // The default layer 12 is in the pointer's mask. The box is 0.02 deep, so a button at z = 3 has
  // its near face at 2.99. All recorders write to the one list, which keeps the order of events
  // between different buttons.
  vt::Object* button(const std::string& name, vt::Vec3 at, int layer = 12) {
    vt::Object* b = world.createObject(name);
    b->setPosition(at);
    b->setLayer(layer);
    b->addComponent<vt::BoxCollider>()->size = {0.4f, 0.2f, 0.02f};
    b->addComponent<Recorder>()->events = &events;
    return b;
  }
  /// Aims the controller at a point and runs a frame; returns the events of that frame.
  Events aim(vt::Vec3 at) {
    hand->lookAt(at);
    return frame();
  }
  Events frame() {
    // Cleared before the frame runs, so the result holds this frame's events alone; whatever an
    // earlier frames(1) left in the list is dropped.
    events.clear();
    frames(1);
    return events;
  }
  void touchpadClick() {
    vr->setButton(vt::VrButton::TouchpadClick, true);
    frames(1);
    // The release is set but no frame has run on it yet. The next frame() or aim() sees it, and
    // the click lands in the events of that frame.
    vr->setButton(vt::VrButton::TouchpadClick, false);
  }

  vt::Object *hand, *head, *pointerObject, *reticle;
  vt::LineRenderer* line;
  OVRLaserPointer* laser;
  Events events;
};

TEST_F(PointerTest, firstFrameFindsItsPartsAndTheLayerMask) {
  EXPECT_EQ(laser->UCI.get(), uci);
  EXPECT_EQ(laser->LR.get(), line);
  EXPECT_EQ(laser->reticle.get(), reticle);
  EXPECT_EQ(laser->headController.get(), head);
  EXPECT_EQ(laser->handController.get(), hand);
  // One bit for each layer: 4096 + 8192 + 524288 = 536576.
  EXPECT_EQ(laser->LM, (1u << 12) | (1u << 13) | (1u << 19));
  EXPECT_EQ(laser->laserRange, 20);
}

TEST_F(PointerTest, movingStraightFromOneButtonOntoAnotherExitsTheFirstBeforeEnteringTheSecond) {
  vt::Object* a = button("btn_a", {0, 0, 3});
  vt::Object* b = button("btn_b", {0.5f, 0, 3});
  EXPECT_EQ(aim(a->position()), Events({"enter btn_a"}));
  EXPECT_EQ(frame(), Events()) << "staying on a button says nothing more";
  // The buttons are 0.4 wide and 0.5 apart, so there is a gap of 0.1 between them, but the aim
  // jumps over it within one frame. The exit and the enter therefore fall in the same frame, and
  // their order counts.
  EXPECT_EQ(aim(b->position()), Events({"exit btn_a", "enter btn_b"}));
  EXPECT_EQ(laser->lastHitObject.get(), b);
}

TEST_F(PointerTest, anExitHandlerThatDestroysTheNextTargetLeavesNothingHeld) {
  vt::Object* a = button("btn_a", {0, 0, 3});
  vt::Object* b = button("btn_b", {0.5f, 0, 3});
  aim(a->position());
  // The next target vanishes in the middle of the change, after the ray has found it and before it
  // is entered. The laser must notice this once the exit handler returns, or it would enter and
  // hold a dead object.
  a->getComponent<Recorder>()->whenLeft = [this, b] { world.destroyNow(b); };
  EXPECT_EQ(aim(b->position()), Events({"exit btn_a"}));
  EXPECT_FALSE(laser->lastHitObject);
  EXPECT_EQ(frame(), Events());
}

TEST_F(PointerTest, pointingIntoEmptySpaceSendsExactlyOneExit) {
  vt::Object* a = button("btn_a", {0, 0, 3});
  aim(a->position());
  EXPECT_EQ(aim({0, 5, 3}), Events({"exit btn_a"}));
  EXPECT_FALSE(laser->lastHitObject);
  EXPECT_EQ(frame(), Events());
  EXPECT_EQ(frame(), Events());
}

TEST_F(PointerTest, onlyThePointerLayersAreHitEvenBehindNearerObjects) {
  // The blockers stand on the same line at z = 1, in front of the targets, and their layers
  // include the direct neighbours of 12, 13 and 19, so a mask shifted by one bit would be caught.
  for (int layer : {0, 5, 11, 14, 18, 20, 31}) button("blocker_" + std::to_string(layer), {0, 0, 1}, layer);
  for (int layer : {12, 13, 19}) {
    vt::Object* target = button("target_" + std::to_string(layer), {0, 0, 3}, layer);
    aim(target->position());
    EXPECT_EQ(laser->lastHitObject.get(), target) << "layer " << layer;
    EXPECT_NEAR(reticle->position().z, 2.99f, 1e-3f) << "on the near face of the target, layer " << layer;
    // The next target takes the same place, so this one has to go first. A destroyed target can
    // hear no exit, which is why the frame after the loop is silent.
    world.destroyNow(target);
  }
  EXPECT_EQ(frame(), Events()) << "the blockers never heard a thing";
}

TEST_F(PointerTest, beforeTheInputKindIsKnownTheRangeStaysZeroAndNothingIsHit) {
  // A fresh pointer that has never seen a kind.
  world.destroyNow(pointerObject);
  // The frame in the fixture has already set the first pointer's range to 20. The kind must
  // therefore be "none" before the replacement runs its first frame.
  useKind("none");
  pointerObject = world.createObject("OVRControllerPointer");
  pointerObject->addComponent<vt::LineRenderer>();
  laser = pointerObject->addComponent<OVRLaserPointer>();
  button("btn_a", {0, 0, 0.5f});
  hand->lookAt({0, 0, 0.5f});
  for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(), Events());
  EXPECT_EQ(laser->laserRange, 0);
  EXPECT_FALSE(laser->lastHitObject);
}

TEST_F(PointerTest, reticleLiesOnTheSurfaceFacingAlongItsNormalAndTheLineEndsThere) {
  vt::Object* a = button("btn_a", {0, 0, 3});
  // Turned by 30 degrees so that the surface normal differs from the ray; on a square face a
  // reticle that merely followed the ray would pass too.
  a->setEulerAngles({0, 30, 0});
  frames(3);  // the physics step takes up the turn
  aim(a->position());
  // Along the ray, the turned face lies 0.01 / cos 30°, about 0.0115, in front of the centre,
  // which is inside the 0.02 allowed.
  EXPECT_LT(glm::length(reticle->position() - a->position()), 0.02f);
  EXPECT_LT(vt::math::angle(reticle->forward(), -a->forward()), 0.5f) << "the face towards the pointer";
  EXPECT_EQ(line->end, reticle->position());
  EXPECT_EQ(line->start, hand->position());

  aim({0, 5, 3});
  const vt::Vec3 far = hand->position() + hand->forward() * 20.0f;
  EXPECT_LT(glm::length(reticle->position() - far), 1e-3f) << "no hit: at the end of the range";
  EXPECT_LT(glm::length(line->end - far), 1e-3f);
  // The last hit left the reticle tilted with the button, so a miss has to reset its local
  // rotation for it to follow the pointer again.
  EXPECT_LT(vt::math::angle(reticle->rotation(), pointerObject->rotation()), 0.01f) << "zero local orientation";
}

TEST_F(PointerTest, theHeadsetTouchpadPointsWithTheHeadAndHidesTheLine) {
  useKind("gearHeadMountedControl");
  vt::Object* a = button("btn_a", {0, 0.6f, 3});
  // The hand aims at the ground, so the enter below can only come from the head's ray.
  hand->lookAt({0, -5, 0});
  head->lookAt(a->position());
  EXPECT_EQ(frame(), Events({"enter btn_a"}));
  EXPECT_EQ(laser->gearVRController.get(), head);
  EXPECT_FALSE(line->enabled());
  useKind("gearTouchController");
  frame();
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(laser->gearVRController.get(), hand);
}

TEST_F(PointerTest, touchpadReleaseClicksAfterTheEnterOfTheSameFrame) {
  vt::Object* a = button("btn_a", {0, 0, 3});
  hand->lookAt({0, 5, 3});
  touchpadClick();
  // The press was made while pointing at nothing. The click goes to whatever is under the pointer
  // in the frame of the release, and the enter is sent first.
  EXPECT_EQ(aim(a->position()), Events({"enter btn_a", "click btn_a"}));
  touchpadClick();
  EXPECT_EQ(frame(), Events({"click btn_a"}));
  world.input().setKey(vt::Key::A, true);
  EXPECT_EQ(frame(), Events()) << "the A key is for the desktop only";
  world.input().setKey(vt::Key::A, false);
  EXPECT_EQ(frame(), Events());
}

TEST_F(PointerTest, onTheDesktopTheAKeyPressesAndClicks) {
  useDesktop();
  useKind("gearTouchController");
  vt::Object* a = button("btn_a", {0, 0, 3});
  hand->lookAt({0, 5, 3});
  frame();
  world.input().setKey(vt::Key::A, true);
  EXPECT_EQ(aim(a->position()), Events({"enter btn_a", "down btn_a"}));
  // A held key repeats neither the down nor the enter; the click waits for the release.
  EXPECT_EQ(frame(), Events());
  world.input().setKey(vt::Key::A, false);
  EXPECT_EQ(frame(), Events({"click btn_a"}));
  world.input().setKey(vt::Key::Space, true);
  frame();
  world.input().setKey(vt::Key::Space, false);
  EXPECT_EQ(frame(), Events({"click btn_a"})) << "Space is the desktop's touchpad";
}

}  // namespace
}  // namespace game::test
