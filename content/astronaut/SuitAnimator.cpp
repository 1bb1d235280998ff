/*
 * Builds one animator controller out of clips made in code. A looping body layer sways the spine,
 * legs and arms; two arm layers play a push-out over the same arm bones; two glove layers hold
 * finger poses on bones no other clip here touches. Clips find their bones by the paths in
 * SuitRig.h, so a renamed bone has to change there too. Triggers are registered before the layers
 * whose transitions name them, and the strings on both sides must match.
 */
#include "content/astronaut/SuitAnimator.h"

#include <memory>
#include <string>

#include "content/astronaut/SuitRig.h"

namespace content {
namespace {

using vt::Interpolation;
using vt::Vec3;

const char* sideWord(int s) { return s == 0 ? "left" : "right"; }

// Elbows at the sides, forearms raised forward: the hands rest where a seated player holds a controller.
Vec3 restUpperArm(int s) { return {-25, 0, 10 * suit::outward(s)}; }
const Vec3 kRestLowerArm{-80, 0, 0};

// Fingers curl towards the palm, which faces the body's middle: the opposite turn on each side.
Vec3 curl(int s, float degrees) { return {0, 0, -degrees * suit::outward(s)}; }

// Six-second loop: where a track moves, its first and last keys are equal, so the wrap shows no
// jump. At 3 s the right upper arm goes from {-25, 0, 10} to {-27, 0, 11} and the left mirrors it.
vt::ClipPtr floating() {
  auto c = std::make_shared<vt::AnimationClip>("float", 6.0f, true);
  for (int s = 0; s < 2; ++s) {
    const float out = suit::outward(s);
    c->rotationEuler(suit::upperArm(s), {{0, restUpperArm(s)}, {3, restUpperArm(s) + Vec3(-2, 0, out)},
                                         {6, restUpperArm(s)}}, Interpolation::Smooth);
    c->rotationEuler(suit::lowerArm(s), {{0, kRestLowerArm}});
    // Seated: thighs forward, knees a little apart, shins hanging; in zero-g the legs drift slowly.
    c->rotationEuler(suit::upperLeg(s), {{0, {-80, 0, 6 * out}}, {3, {-74, 0, 8 * out}}, {6, {-80, 0, 6 * out}}},
                     Interpolation::Smooth);
    c->rotationEuler(suit::lowerLeg(s), {{0, {75, 0, 0}}, {3, {68, 0, 0}}, {6, {75, 0, 0}}}, Interpolation::Smooth);
  }
  c->rotationEuler(suit::kSpine, {{0, {0, 0, 0}}, {3, {2, 0, 0}}, {6, {0, 0, 0}}}, Interpolation::Smooth);
  return c;
}

// The arm straightens by 0.2 s, holds until 0.35 s and is back by 0.7 s. It starts and ends on the
// same rest angles as the floating clip, so the hand-over at either end is small.
vt::ClipPtr pushOut(int s) {
  auto c = std::make_shared<vt::AnimationClip>(std::string(sideWord(s)) + "HandOut");
  c->rotationEuler(suit::upperArm(s), {{0, restUpperArm(s)}, {0.2f, {-75, 0, 4 * suit::outward(s)}},
                                       {0.35f, {-75, 0, 4 * suit::outward(s)}}, {0.7f, restUpperArm(s)}},
                   Interpolation::Smooth);
  c->rotationEuler(suit::lowerArm(s), {{0, kRestLowerArm}, {0.2f, {-10, 0, 0}}, {0.35f, {-10, 0, 0}},
                                       {0.7f, kRestLowerArm}}, Interpolation::Smooth);
  return c;
}

// A glove pose held as long as its state plays.
vt::ClipPtr glove(int s, const std::string& name, float fingers, float index, float thumb) {
  // One key per bone, so the pose does not depend on how far the clip has played. Fingers and
  // index turn through curl, which flips sign by side; the thumb turns about x, the same way on
  // both.
  auto c = std::make_shared<vt::AnimationClip>(name, 0.25f);
  c->rotationEuler(suit::fingers(s), {{0, curl(s, fingers)}});
  c->rotationEuler(suit::index(s), {{0, curl(s, index)}});
  c->rotationEuler(suit::thumb(s), {{0, {thumb, 0, 0}}});
  return c;
}

void armLayer(vt::AnimatorController& c, int s) {
  const std::string out = std::string(sideWord(s)) + "HandOut";
  auto layer = c.addLayer(std::string(sideWord(s)) + "Arm");
  layer.state("armRest").state("handOut", pushOut(s));
  // toSelf lets a second push restart the clip while the first still plays.
  layer.anyTransition("handOut").onTrigger(out).toSelf().duration(0.05f);
  // Exit time 1 is the end of the clip, so the way back needs no trigger.
  layer.transition("handOut", "armRest").atExitTime(1).duration(0.1f);
}

void handLayer(vt::AnimatorController& c, int s) {
  const std::string w = sideWord(s);
  auto layer = c.addLayer(w + "Glove");
  layer.state("relaxed", glove(s, w + "Relaxed", 25, 15, 10))
      .state("gripHandle", glove(s, w + "Grip", 95, 90, -40))
      .state("fingerPoint", glove(s, w + "Point", 100, 0, -35))
      .state("holdController", glove(s, w + "Hold", 80, 70, -30));
  const float fade = 0.15f;
  // A pose can be entered from any state, so a grip may change straight to pointing. The way back
  // to relaxed starts from that pose's own state, so a late handle release does not undo a finger
  // point.
  layer.anyTransition("gripHandle").onTrigger(w + "HandGrabHandle").duration(fade);
  layer.transition("gripHandle", "relaxed").onTrigger(w + "HandReleaseHandle").duration(fade);
  layer.anyTransition("fingerPoint").onTrigger(w + "HandFingerPoint").duration(fade);
  layer.transition("fingerPoint", "relaxed").onTrigger(w + "HandFingerPointEnd").duration(fade);
  layer.anyTransition("holdController").onTrigger(w + "HandControllerGrab").duration(fade);
  layer.transition("holdController", "relaxed").onTrigger(w + "HandControllerRelease").duration(fade);
}

}  // namespace

vt::ControllerPtr suitController() {
  // Built on the first call and then handed out again: an edit to the returned controller reaches
  // all who hold it.
  static const vt::ControllerPtr shared = [] {
    auto c = std::make_shared<vt::AnimatorController>();
    for (int s = 0; s < 2; ++s)
      for (const char* pose : {"HandGrabHandle", "HandReleaseHandle", "HandFingerPoint", "HandFingerPointEnd",
                               "HandControllerGrab", "HandControllerRelease", "HandOut"})
        c->addTrigger(std::string(sideWord(s)) + pose);
    c->addLayer("body").state("float", floating()).ikPass();
    for (int s = 0; s < 2; ++s) armLayer(*c, s);
    for (int s = 0; s < 2; ++s) handLayer(*c, s);
    return vt::ControllerPtr(c);
  }();
  return shared;
}

}  // namespace content
