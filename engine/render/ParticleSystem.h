#pragma once
// CPU particles: emitted continuously (rate per second) and in bursts from the object's position into a cone
// around its forward, living `startLifetime` seconds, with size and colour over life; drawn as camera-facing
// quads. Simulated in lateUpdate with game time, so a run is the same whether or not it is drawn.
#include <random>
#include <vector>

#include "engine/render/RenderComponent.h"

namespace vt {

class ParticleSystem : public RenderComponent, public BillboardSource {
 public:
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };

  /// Seconds of one emission cycle.
  float duration = 5;
  bool loop = true;
  /// Starts emitting on the first frame unless play() or stop() was called before.
  bool playOnAwake = true;
  /// Seconds each particle lives.
  float startLifetime = 1;
  /// Metres per second.
  float startSpeed = 2;
  /// Metres across at birth.
  float startSize = 0.1f;
  /// Size at the end of life as a fraction of the start size.
  float endSizeFactor = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// Particles per second while playing.
  float emissionRate = 10;
  std::vector<Burst> bursts;
  /// Half angle of the emission cone around forward, degrees (180 emits in every direction).
  float coneAngle = 25;
  /// Radius of the emitting sphere, metres.
  float shapeRadius = 0;
  /// Acceleration along world -y, metres per second squared (0 in orbit).
  float gravity = 0;
  int maxParticles = 1000;
  BlendMode blend = BlendMode::Additive;
  /// Picture of one particle; nullptr uses a soft round dot.
  TextureRef texture;

  /// Starts emitting (from the start of a cycle when it was stopped).
  void play();
  /// Stops emitting; living particles fade out (or vanish when `clearParticles`).
  void stop(bool clearParticles = false);
  /// Removes every living particle.
  void clear();
  /// Emits n particles now.
  void emit(int n);
  /// True while emitting or while particles are alive.
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  /// True while emitting.
  bool isEmitting() const { return playing_; }
  /// Particles alive now.
  size_t particleCount() const { return particles_.size(); }
  /// Advances the simulation by dt seconds (lateUpdate does this each frame).
  void simulate(float dt);

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void collect(FrameContent& frame) override;
  void buildQuads(const ViewBasis& view, QuadBatch& out) const override;
  Vec3 sortPoint() const override;
  int layer() const override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
  };
  float random01();
  bool playing_ = false;
  bool controlled_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  std::vector<bool> fired_;  // bursts of this cycle already emitted
  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345};
};

}  // namespace vt
