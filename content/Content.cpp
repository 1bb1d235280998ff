#include "content/Content.h"

#include "content/sandbox/Sandbox.h"

namespace content {

void registerAll() {
  static bool done = false;
  if (done) return;
  done = true;
  registerSandbox();
}

const char* defaultScene() { return "sandbox"; }

}  // namespace content
