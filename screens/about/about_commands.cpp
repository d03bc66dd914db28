#include "platform/html/html_view.h"
#include "platform/shell/device.h"
#include "screens/about/about_screen.h"
#include "screens/about/about_settings.h"
#include "screens/screen_manager.h"

namespace screens {

int AboutScreen::onCommand(int commandId, platform::WindowHandle) {
    switch (commandId) {
        case kDoneCommand:
            platform::showWindow(platform::childWindow(window, kHtmlViewId), false);
            if (ScreenManager* manager = ScreenManager::instance()) {
                // Destroys this screen: nothing of it may be touched afterwards.
                manager->switchTo(returnScreen, ScreenId::Menu);
            }
            return 0;
        case kWebsiteCommand:
            platform::openWebPage(std::u16string(about_settings::kMakerWebAddress));
            return 0;
        default:
            return 0;
    }
}

int AboutScreen::onNotify(int, const platform::NotificationHeader* header) {
    if (header == nullptr || header->code != platform::html_view::kLinkTapped) {
        return 3;
    }
    // The view sends the whole record, whose first member is this header.
    const auto* tapped = reinterpret_cast<const platform::HtmlLinkNotification*>(header);
    if (tapped->target != nullptr) {
        // Links come from the pack's credits: openWebPage opens only web
        // and mail addresses, and never through a shell.
        platform::openWebPage(tapped->target);
    }
    return 0;
}

}  // namespace screens
