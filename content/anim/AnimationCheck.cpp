/*
 * Builds a small scene for trying out animation. Two functions assemble the controllers for a door
 * and a humanoid figure, and the scene builder attaches them to matching object trees. Names tie
 * the parts together: clip paths such as "leaf" must match the objects below the animator, and the
 * reaching component finds its target by name.
 */
#include "content/anim/AnimationCheck.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

// Pulls the left hand to "handTarget" with a weight that eases in over a second.
class ReachForTarget : public vt::Component {
 public:
  float weight = 0;
  void onAnimatorIK(int) override {
    vt::Object* target = world().find("handTarget");
    if (!target) return;
    // Each frame closes a share of the remaining gap, so the rise slows down: at 60 frames a
    // second the share is 1/30 and the weight is about 0.87 after one second.
    weight = vt::math::lerp(weight, 1.0f, 2.0f * world().timeState().deltaTime);
    // The rig is used unchecked, so this component belongs on an object that has a HumanoidRig.
    auto* rig = object()->getComponent<vt::HumanoidRig>();
    rig->setIKPosition(vt::Hand::Left, target->position());
    rig->setIKPositionWeight(vt::Hand::Left, weight);
  }
};

vt::ControllerPtr doorController() {
  auto swing = std::make_shared<vt::AnimationClip>("doorOpen");
  swing->rotationEuler("leaf", {{0, {0, 0, 0}}, {2, {0, -100, 0}}}, vt::Interpolation::Smooth);
  auto c = std::make_shared<vt::AnimatorController>();
  c->addFloat("doorDirection", -1);
  c->addLayer("base");
  // The float named last drives the state's playback. It starts at -1, which is backwards, and its
  // sign sets the direction of the swing.
  c->addLayer("door").state("closed").state("doorOpen", swing, 1, "doorDirection");
  return c;
}

vt::ControllerPtr figureController() {
  auto idle = std::make_shared<vt::AnimationClip>("idle", 4.0f, true);
  idle->rotationEuler("Hips/Spine", {{0, {0, 0, 0}}, {2, {3, 0, 0}}, {4, {0, 0, 0}}}, vt::Interpolation::Smooth);
  auto wave = std::make_shared<vt::AnimationClip>("wave");
  const char* arm = "Hips/Spine/Chest/Shoulder.R/UpperArm.R";
  // The forearm's path extends this one. Its swings between 0.55 and 1.05 s fall while the upper
  // arm is held up, from 0.3 to 1.2 s.
  wave->rotationEuler(arm, {{0, {0, 0, 0}}, {0.3f, {0, 0, 150}}, {1.2f, {0, 0, 150}}, {1.5f, {0, 0, 0}}},
                      vt::Interpolation::Smooth)
      .rotationEuler(std::string(arm) + "/LowerArm.R",
                     {{0.3f, {0, 0, 0}}, {0.55f, {0, 0, 30}}, {0.8f, {0, 0, -30}}, {1.05f, {0, 0, 30}}, {1.3f, {0, 0, 0}}});
  auto c = std::make_shared<vt::AnimatorController>();
  c->addTrigger("wave");
  auto base = c->addLayer("body");
  base.state("idle", idle).state("wave", wave);
  base.transition("idle", "wave").onTrigger("wave").duration(0.2f);
  // The way back needs no trigger, so one "wave" plays once and returns to idle.
  base.transition("wave", "idle").atExitTime(1.0f).duration(0.3f);
  return c;
}

// A suit made of segments: a capsule on every bone, reaching to its first child, so it moves with the bone.
void dressBones(vt::World& w, vt::Object* bone, const vt::MaterialRef& suit) {
  // Loops over a copy because the body adds segments under the same bone; they would otherwise
  // change the list during the walk.
  for (vt::Object* child : std::vector<vt::Object*>(bone->children())) {
    vt::Vec3 d = child->localPosition();
    float len = glm::length(d);
    // Very short offsets get no segment, which also keeps the division by len below away from
    // zero.
    if (len > 0.05f) {
      vt::Object* seg = w.createObject(bone->name() + " segment", bone);
      seg->setLocalPosition(d * 0.5f);
      seg->setLocalRotation(vt::math::fromToRotation({0, 1, 0}, d / len));
      // The length exceeds the bone's by 0.08 so that neighbouring segments overlap at the joints.
      seg->addComponent<vt::MeshRenderer>(vt::Mesh::capsule(0.06f, len + 0.08f, 12, 4), suit);
    }
    dressBones(w, child, suit);
  }
}

void buildAnimationCheck(vt::World& w) {
  vt::Object* root = w.createObject("animationCheck");
  vt::Object* cam = w.createObject("Main Camera", root);
  cam->setTag("MainCamera");
  cam->setLocalPosition({0.6f, 1.6f, 3.2f});
  cam->lookAt({0.6f, 1.1f, 0});
  cam->addComponent<vt::Camera>()->backgroundColor = {0.02f, 0.03f, 0.07f, 1};
  vt::Object* sun = w.createObject("sun", root);
  sun->setEulerAngles({35, 200, 0});
  sun->addComponent<vt::Light>()->type = vt::LightType::Directional;

  vt::Object* door = w.createObject("door", root);
  door->setLocalPosition({1.2f, 0.4f, 0});
  vt::Object* leaf = w.createObject("leaf", door);
  vt::Object* panel = w.createObject("panel", leaf);
  // Half the panel's width of 0.8, which puts its edge on the leaf's origin, so the leaf turns as
  // on a hinge.
  panel->setLocalPosition({0.4f, 0.6f, 0});
  panel->addComponent<vt::MeshRenderer>(vt::Mesh::box({0.8f, 1.2f, 0.05f}), vt::Material::lit({0.8f, 0.5f, 0.2f, 1}));
  door->addComponent<vt::Animator>(doorController());

  vt::Object* figure = w.createObject("figure", root);
  figure->setLocalPosition({0, 1, 0});
  vt::buildHumanoidSkeleton(figure);
  // Has to follow the skeleton, since it walks the bones already present.
  dressBones(w, figure, vt::Material::lit({0.9f, 0.9f, 0.92f, 1}));
  figure->addComponent<vt::HumanoidRig>();
  figure->addComponent<vt::Animator>(figureController());
  figure->addComponent<ReachForTarget>();
  vt::Object* target = w.createObject("handTarget", root);
  target->setLocalPosition({-0.35f, 1.45f, 0.3f});
  target->addComponent<vt::MeshRenderer>(vt::Mesh::sphere(0.04f), vt::Material::lit({0.2f, 0.9f, 0.3f, 1}));
  vt::Log::line("animation check ready");
}

}  // namespace

void registerAnimationCheck() { vt::Scenes::add("animationCheck", buildAnimationCheck); }

}  // namespace content
