/*
 * Builds one module from the resources compiled into the program, when it is first asked for.
 */
#include "platform/resources/embedded_module.h"
#include "platform/resources/module.h"
#include "resources/program_resources.h"

namespace platform {

const Module& programModule() {
    static const EmbeddedModule module(programResources());
    return module;
}

}  // namespace platform
