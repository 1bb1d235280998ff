/*
 * Keeps one level for the whole process, initially 3, and answers the getters from its row in
 * kLevels. set() clamps before storing, so g_level - 1 stays a valid index: a request for 7 stores
 * 3 and reads row 2.
 */
#include "engine/render/Quality.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vt {
namespace {
int g_level = 3;
struct Settings {
  int msaa;
  float scale;
  int lights;
  const char* name;
};
constexpr Settings kLevels[3] = {{0, 0.6f, 2, "low"}, {2, 0.85f, 4, "medium"}, {4, 1.0f, 8, "high"}};
}  // namespace

void Quality::set(int level) {
  int clamped = std::clamp(level, 1, 3);
  if (clamped != level) logf("quality level {} is not 1-3; using {}", level, clamped);
  g_level = clamped;
}

int Quality::level() { return g_level; }
int Quality::msaaSamples() { return kLevels[g_level - 1].msaa; }
float Quality::renderScale() { return kLevels[g_level - 1].scale; }
int Quality::maxPointLights() { return kLevels[g_level - 1].lights; }
const char* Quality::name() { return kLevels[g_level - 1].name; }

}  // namespace vt
