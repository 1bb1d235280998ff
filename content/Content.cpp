/*
 * Runs the registration functions of the content modules once per process and names the default
 * scene.
 */
#include "content/Content.h"

#include "content/achievements/Badges.h"
#include "content/anim/AnimationCheck.h"
#include "content/sounds/SoundCheck.h"
#include "content/panels/ButtonPictures.h"
#include "content/sandbox/Sandbox.h"
#include "content/services/Commands.h"

namespace content {

void registerAll() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call returns at once.
  done = true;
  registerButtonPictures();
  registerSandbox();
  registerServicesCommands();
  registerSoundCheck();
  registerAnimationCheck();
  registerBadges();
}

const char* defaultScene() { return "sandbox"; }

}  // namespace content
