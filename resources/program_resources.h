#pragma once

#include <span>

#include "platform/resources/embedded_module.h"

namespace platform {

// The resources compiled into the executable; the build generates the definition.
std::span<const EmbeddedResource> programResources();

}  // namespace platform
