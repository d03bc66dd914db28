/*
 * Passes the parsed options to the platform. The seed and the folders are set only when given, and
 * the smartphone flag picks the device type name.
 */
#include "app/desktop_options.h"

#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/random.h"
#include "platform/window/screen_metrics.h"

namespace app {

void applyOptions(const Options& options) {
    // main overrides this size for a window on a scaled display.
    platform::setScreenSize({options.width, options.height});
    if (options.seed) {
        platform::fixRandomSeed(*options.seed);
    }
    if (options.dataDir) {
        platform::setProgramFolder(*options.dataDir);
    }
    if (options.configDir) {
        platform::setSettingsFolder(*options.configDir);
    }
    platform::setDeviceType(options.smartphone ? u"Smartphone" : u"PocketPC");
}

}  // namespace app
