#pragma once

namespace content {

/// Automation commands that drive the services object's sound as the levels and panels do:
/// `services level earth|iss|asteriod`, `services music play|next|stop|toggle`, `services effects toggle`,
/// `services quality NAME`.
void registerServicesCommands();

}  // namespace content
