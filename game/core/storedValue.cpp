/*
 * Compares the kind held under a key with the kind wanted: a missing key returns false silently, a
 * mismatch returns false with a log line.
 */
#include "game/core/storedValue.h"

#include "engine/core/Log.h"

namespace game {

bool storedAs(std::string_view key, vt::StoreKind kind) {
  const vt::StoreKind held = vt::Store::current().kind(key);
  if (held == kind) return true;
  if (held != vt::StoreKind::None)
    vt::logf("stored \"{}\" holds {} where {} belongs; using the default", key, vt::storeKindName(held),
             vt::storeKindName(kind));
  return false;
}

}  // namespace game
