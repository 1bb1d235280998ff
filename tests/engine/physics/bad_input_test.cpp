// Bad input is logged with the object's name and skipped; the world keeps stepping.
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using BadInput = PhysicsTest;

// One row per kind of bad input. The name also becomes the object's name, so a log line counts for
// a row only if it holds both that name and the text in logged. The steps run while the bad
// component is still in the world, along with those of earlier rows.
struct BadCase {
  const char* name;
  std::function<void(World&, Object&)> apply;
  const char* logged;
};

TEST_F(BadInput, IsLoggedWithTheObjectsNameAndSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const BadCase cases[] = {
      {"zeroBox", [](World&, Object& o) { o.addComponent<BoxCollider>()->size = {1, 0, 1}; }, "size"},
      {"negativeSphere", [](World&, Object& o) { o.addComponent<SphereCollider>()->radius = -1; }, "radius"},
      {"flatCapsule", [](World&, Object& o) { o.addComponent<CapsuleCollider>()->height = 0; }, "height"},
      {"emptyMesh", [](World&, Object& o) { o.addComponent<MeshCollider>(); }, "no triangles"},
      {"brokenMesh", [](World&, Object& o) { o.addComponent<MeshCollider>()->setMesh({{0, 0, 0}}, {0, 1, 2}); },
       "past the"},
      {"nanForce", [=](World&, Object& o) { o.addComponent<RigidBody>()->addForce({nan, 0, 0}); }, "not finite"},
      {"infTorque", [=](World&, Object& o) { o.addComponent<RigidBody>()->addTorque({0, inf, 0}); }, "not finite"},
      {"nanVelocity", [=](World&, Object& o) { o.addComponent<RigidBody>()->setVelocity({nan, 1, 1}); }, "not finite"},
      {"nanPose", [=](World& w, Object& o) {
         o.addComponent<SphereCollider>();
         o.addComponent<RigidBody>();
         // This step runs with a good pose, so there is a finite one to go back to when the NaN
         // arrives. It is the odd step in the probe's sum: 11 rows of two steps plus this one make
         // 23, or 0.46 m at 1 m/s.
         w.frame(0.02f);
         o.setPosition({nan, 0, 0});
       }, "not finite"},
      {"zeroMass", [](World&, Object& o) { o.addComponent<RigidBody>()->mass = 0; }, "mass"},
      {"negativeDrag", [](World&, Object& o) { o.addComponent<RigidBody>()->drag = -2; }, "drag"},
  };
  auto* probe = sphereBody("probe", {-100, 0, 0});
  probe->setVelocity({1, 0, 0});
  int i = 0;
  for (const BadCase& c : cases) {
    // Clearing here keeps the search below to lines logged for this row.
    Log::clear();
    Object* o = world.createObject(c.name);
    // Spacing of 10 m keeps the shapes of earlier rows, which stay active, clear of this one.
    o->setPosition({10.0f * i++, 0, 0});
    c.apply(world, *o);
    steps(2);
    bool found = false;
    for (const std::string& line : Log::lines())
      found = found || (line.find(c.name) != std::string::npos && line.find(c.logged) != std::string::npos);
    EXPECT_TRUE(found) << c.name << ": no log line naming it and saying \"" << c.logged << "\"";
    Vec3 p = o->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
  }
  // The bad pose was put back; the probe flew on undisturbed.
  EXPECT_NEAR(probe->object()->position().x, -100 + 0.02f * (2 * std::size(cases) + 1), 1e-3f);
  RaycastHit hit;
  // A zero direction has no length to normalise, so the cast must report a miss.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_TRUE(logged("not a usable ray"));
}

}  // namespace
}  // namespace vt::test
