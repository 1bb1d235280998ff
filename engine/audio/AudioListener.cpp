/*
 * Registers the listener with the world's AudioSystem while enabled, and removes it when disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace vt {

void AudioListener::onEnable() { world().ensureSystem<AudioSystem>().add(this); }

void AudioListener::onDisable() {
  if (auto* s = world().system<AudioSystem>()) s->remove(this);
}

}  // namespace vt
