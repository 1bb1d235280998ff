// A weld holds two bodies together wherever its anchor lies, even when one body is damped and the other not.
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

// Welds two bodies with a fully locked joint, pushes one, and checks that the other keeps its
// place relative to it. This repeats for anchors at, near and far from the body.
class WeldAnchor : public PhysicsTest {};

TEST_F(WeldAnchor, FarAnchorStillHoldsTheRelativePose) {
  Physics::setGravity({0, 0, 0});
  for (Vec3 anchor : {Vec3(0), Vec3(1.15f, 2.8f, 0), Vec3(-20, 5, 9)}) {
    RigidBody* heavy = sphereBody("heavy", {0.5f, 0.3f, 4}, 0.5f, 4);
    RigidBody* damped = sphereBody("damped", {0.5f, 0.3f, 2.5f}, 0.3f, 1);
    damped->drag = damped->angularDrag = 3;
    auto* j = heavy->object()->addComponent<ConfigurableJoint>();
    j->anchor = anchor;
    j->lockAll();
    j->connectedBody = damped;
    steps(2);
    // Measured in heavy's local space, so the pair may turn and drift together without counting as
    // an error.
    const Vec3 offset = heavy->object()->inverseTransformPoint(damped->object()->position());
    heavy->addForce({0, 8, 0}, ForceMode::Impulse);
    steps(60);
    EXPECT_GT(heavy->object()->position().y, 0.8f);
    EXPECT_LT(glm::distance(heavy->object()->inverseTransformPoint(damped->object()->position()), offset), 0.01f)
        << anchor.x << "," << anchor.y << "," << anchor.z;
    // Both bodies go before the next anchor, since the next pair starts at the same positions.
    world.destroyNow(heavy->object());
    world.destroyNow(damped->object());
    steps(1);
  }
}

}  // namespace
}  // namespace vt::test
