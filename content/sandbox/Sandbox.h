#pragma once

namespace content {

/// The development scene "sandbox": a small set of objects to look at and try things on.
void registerSandbox();

}  // namespace content
