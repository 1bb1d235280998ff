/*
 * Turns the object by speed times frame time, so its pace does not depend on the frame rate.
 */
#include "content/sandbox/Spinner.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace content {

void Spinner::update() { object()->rotate(degreesPerSecond * vt::Time::deltaTime(), vt::Space::Self); }

}  // namespace content
