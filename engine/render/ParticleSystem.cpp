/*
 * Simulates particles on the CPU and turns them into camera-facing quads when a view asks for
 * them. lateUpdate() calls simulate(), which ages and moves the living particles, then fires due
 * bursts and the continuous emission through emit(). collect() only registers the system with the
 * frame; buildQuads() reads the particles later, once per view. play() and stop() set controlled_,
 * which keeps start() from starting the system by itself.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace vt {
namespace {
TextureRef softDot() {
  static TextureRef t = [] {
    Image img(32, 32, {1, 1, 1, 0});
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distance from the image centre, 1 at the middle of an edge. Corner pixels lie beyond 1
        // and are clamped to alpha 0.
        float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16.0f;
        float a = std::clamp(1 - d, 0.0f, 1.0f);
        img.setPixel(x, y, {1, 1, 1, a * a});
      }
    return Texture::fromImage(std::move(img), "particle");
  }();
  return t;
}
}  // namespace

float ParticleSystem::random01() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

void ParticleSystem::awake() {
  // Seeding from the object id makes the sequence repeat for the same id.
  rng_.seed(static_cast<unsigned>(object()->id() * 2654435761u + 1));
}

void ParticleSystem::start() {
  // On the first frame rather than at awake, so code that adds the system can still turn playOnAwake off.
  if (playOnAwake && !controlled_) play();
}

void ParticleSystem::play() {
  controlled_ = true;
  // Calling play() while already emitting leaves the running cycle alone.
  if (!playing_) {
    cycleTime_ = 0;
    fired_.assign(bursts.size(), false);
    emitDebt_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  controlled_ = true;
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
  Vec3 origin = object()->position();
  Quat rot = object()->rotation();
  float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * math::kDeg2Rad);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around +z.
    float z = 1 - random01() * (1 - cosMax);
    float phi = random01() * 2 * math::kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 dir = rot * Vec3(r * std::cos(phi), r * std::sin(phi), z);
    Vec3 pos = origin + dir * (shapeRadius * random01());
    // The lifetime floor keeps the age / lifetime division in buildQuads() away from zero.
    particles_.push_back({pos, dir * startSpeed, 0, std::max(startLifetime, 1e-3f)});
  }
}

void ParticleSystem::simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  cycleTime_ += dt;
  // Changing the number of bursts during a cycle resets all flags, so bursts already due fire
  // again.
  if (fired_.size() != bursts.size()) fired_.assign(bursts.size(), false);
  for (size_t i = 0; i < bursts.size(); ++i)
    if (!fired_[i] && bursts[i].time <= cycleTime_) {
      fired_[i] = true;
      emit(bursts[i].count);
    }
  // Carries fractions between steps: at rate 10 and dt 0.016, the seventh step reaches 1.12, emits
  // one and keeps 0.12.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= n;
  emit(n);
  if (cycleTime_ >= duration) {
    if (loop) {
      // Keeps the overshoot, so 5.01 in a 5 second cycle continues at 0.01.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      fired_.assign(bursts.size(), false);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::lateUpdate() { simulate(Time::deltaTime()); }

void ParticleSystem::collect(FrameContent& frame) {
  if (!particles_.empty()) frame.billboards.push_back(this);
}

void ParticleSystem::buildQuads(const ViewBasis& view, QuadBatch& out) const {
  out.texture = texture ? texture : softDot();
  out.blend = blend;
  for (const auto& p : particles_) {
    float t = p.age / p.lifetime;
    // Half the width, because the corners are offset to both sides of the centre.
    float size = startSize * math::lerp(1.0f, endSizeFactor, t) * 0.5f;
    Color c = math::lerp(startColor, endColor, t);
    Vec3 r = view.right * size, u = view.up * size;
    out.addQuad(p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, {0, 0}, {1, 1}, c);
  }
}

Vec3 ParticleSystem::sortPoint() const { return object()->position(); }
int ParticleSystem::layer() const { return object()->layer(); }

}  // namespace vt
