#pragma once
#include <cstdint>

namespace vt {

/// The engine's one seedable random generator.
class Random {
 public:
  /// Restarts the sequence from a seed.
  static void seed(uint64_t s);
  /// a <= r < b; b < r <= a when a > b; a when equal.
  static int range(int a, int b);
  /// A float between a and b, both ends included.
  static float range(float a, float b);
  /// A float in [0, 1], both ends included.
  static float value();
  /// The next raw 32 bits.
  static uint32_t next();
};

}  // namespace vt
