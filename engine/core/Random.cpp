/*
 * Produces pseudo-random numbers from one shared state, which seed() replaces and next() advances.
 * The ranged and float forms draw through next(), so an extra draw anywhere shifts the results
 * that follow.
 */
#include "engine/core/Random.h"

namespace vt {
namespace {
// xoshiro128** : small, fast, and the same on every platform, so seeded runs repeat exactly.
struct State {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};
State& st() {
  static State s;
  return s;
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t seed) {
  auto& s = st();
  uint64_t x = seed;
  // Each 64-bit output fills two words. The two outputs cannot both be zero, which matters because
  // an all-zero state would yield zeros forever.
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = splitmix(x);
    s.s[i] = static_cast<uint32_t>(v);
    s.s[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Random::next() {
  auto& s = st().s;
  uint32_t result = rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int Random::range(int a, int b) {
  if (a == b) return a;
  // The 64-bit span cannot overflow. range(3, 7) has span 4 and gives 3 to 6; range(7, 3) gives 4
  // to 7.
  if (a < b) {
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(next() % span));
  }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
  return static_cast<int>(b + 1 + static_cast<int64_t>(next() % span));
}

float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace vt
