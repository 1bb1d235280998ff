/*
 * Reads the current world's clocks for components, switching time() and deltaTime() to the fixed
 * clock while a fixed step runs. A world must be alive, as the calls go through World::current().
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace vt {
namespace {
const TimeState& ts() { return World::current().timeState(); }
}  // namespace

float Time::time() { return static_cast<float>(ts().inFixed ? ts().fixedTime : ts().time); }
float Time::deltaTime() { return ts().inFixed ? ts().fixedDeltaTime : ts().deltaTime; }
float Time::fixedDeltaTime() { return ts().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(ts().fixedTime); }
float Time::smoothDeltaTime() { return ts().smoothDeltaTime; }
long Time::frameCount() { return ts().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(ts().realtime); }
// Zero or a negative rate turns capture off; 25 makes each frame advance 0.04 s.
void Time::setCaptureFramerate(int rate) { World::current().timeState().captureFramerate = rate > 0 ? rate : 0; }
int Time::captureFramerate() { return ts().captureFramerate; }
bool Time::inFixedStep() { return ts().inFixed; }

}  // namespace vt
