#pragma once
#include <memory>
#include <string>

#include "engine/services/DesktopNotifier.h"

namespace engine {

// Notifications through the freedesktop notification service (D-Bus), by libnotify loaded when first
// needed: a system without the library, the session bus or a notification service shows nothing and
// says so.
std::unique_ptr<DesktopNotifier> MakeFreedesktopNotifier(const std::string& appName);

}  // namespace engine
