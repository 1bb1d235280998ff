// Per-frame cost of animation and sound: animators with door-like clips, a humanoid with both hands on IK
// goals, and the effect bank's fifteen sources with and without recording the mix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

void BM_Animators(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  auto clip = std::make_shared<vt::AnimationClip>("swing", 2.0f, true);
  // The tracks address children by name, so "a", "b" and "c" must match the objects created under
  // each animated object below.
  clip->rotationEuler("a", {{0, {0, 0, 0}}, {1, {0, 90, 0}}, {2, {0, 0, 0}}}, vt::Interpolation::Smooth)
      .position("b", {{0, {0, 0, 0}}, {2, {0, 1, 0}}})
      .scale("c", {{0, {1, 1, 1}}, {1, {2, 2, 2}}, {2, {1, 1, 1}}});
  auto c = std::make_shared<vt::AnimatorController>();
  c->addFloat("speed", 1);
  // The last argument names the float parameter added just above, so the two strings have to
  // agree.
  c->addLayer("base").state("swing", clip, 1, "speed");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    vt::Object* o = world.createObject("thing" + std::to_string(i));
    for (const char* child : {"a", "b", "c"}) world.createObject(child, o);
    o->addComponent<vt::Animator>(c);
  }
  auto& anim = world.ensureSystem<vt::AnimationSystem>();
  // One untimed call keeps first-call work out of the measurement.
  anim.animate(1.0f / 60);
  for (auto _ : state) anim.animate(1.0f / 60);
  // Rate plus invert yields elapsed seconds per animator step: 1000 iterations of 100 animators in
  // 0.05 s give 5e-7, which is 500 ns.
  state.counters["ns_per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

class BothHands : public vt::Component {
 public:
  float t = 0;
  void onAnimatorIK(int) override {
    // Advancing t moves the goals on each call, so the hand height swings between 0.2 and 0.4 and
    // the solver does not get the same target twice in a row.
    t += 0.01f;
    // The rig is used without a null check, so this component needs a HumanoidRig on the same
    // object, as BM_HandIK arranges.
    auto* rig = object()->getComponent<vt::HumanoidRig>();
    for (vt::Hand h : {vt::Hand::Left, vt::Hand::Right}) {
      // The sign mirrors the goals: the left hand gets x -0.3 and yaw -30, the right 0.3 and 30.
      float side = h == vt::Hand::Left ? -1.0f : 1.0f;
      rig->setIKPosition(h, object()->transformPoint({side * 0.3f, 0.3f + 0.1f * std::sin(t), 0.3f}));
      rig->setIKPositionWeight(h, 1);
      rig->setIKRotation(h, vt::math::euler(0, side * 30, 0));
      rig->setIKRotationWeight(h, 0.5f);
    }
  }
};

void BM_HandIK(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  vt::Object* body = world.createObject("astronaut");
  vt::buildHumanoidSkeleton(body);
  body->addComponent<vt::HumanoidRig>();
  body->addComponent<BothHands>();
  auto& anim = world.ensureSystem<vt::AnimationSystem>();
  anim.animate(1.0f / 60);
  for (auto _ : state) anim.animate(1.0f / 60);
}
BENCHMARK(BM_HandIK)->Unit(benchmark::kMicrosecond);

// Argument 0 measures the mix alone, and argument 1 opens a recording first.
void BM_EffectBank(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  auto& audio = world.ensureSystem<vt::AudioSystem>();
  const bool record = state.range(0) != 0;
  std::string path = "bench_anim_audio.wav";
  if (record) {
    vt::AudioSettings s;
    s.recordPath = path;
    audio.open(s);
  }
  std::vector<float> samples(44100);
  // One second of mono sound at 44100 Hz; 0.05 radians a sample is a tone of about 351 Hz.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  auto clip = vt::AudioClip::fromFloat("hum", samples, 1, 44100);
  vt::Object* bank = world.createObject("SFX");
  for (int i = 0; i < 15; ++i) {
    auto* s = bank->addComponent<vt::AudioSource>(clip);
    s->loop = true;
    // Sources 0, 5 and 10 play, so three of the fifteen sound while the rest sit idle. Looping
    // keeps those three going past the one-second clip.
    if (i % 5 == 0) s->play();
  }
  // world.frame is never called here, so the frame time is set by hand.
  world.timeState().deltaTime = 1.0f / 60;
  audio.endFrame();
  for (auto _ : state) audio.endFrame();
  // The recording is closed before its file is deleted. Without recording there may be no file,
  // and the failed removal is ignored.
  audio.closeRecording();
  std::remove(path.c_str());
}
BENCHMARK(BM_EffectBank)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
