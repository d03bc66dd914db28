/*
 * Loads the language module from programFolder(), with its fallback.
 */
#include "platform/shell/device.h"
#include "platform/shell/language.h"

namespace platform {

bool loadLanguageModule() {
    return loadLanguageModuleFrom(programFolder());
}

}  // namespace platform
