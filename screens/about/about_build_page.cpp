/*
 * Lays out the About screen's HTML view. The first call creates the view as a child of the screen
 * and fills it with the page, piece by piece. Later calls only move it.
 */
#include "game/game_state.h"
#include "game/pack_credits.h"
#include "platform/html/html_view.h"
#include "screens/about/about_page.h"
#include "screens/about/about_screen.h"

namespace screens {

namespace {

// An empty list when there is no game or no pack is loaded.
std::vector<game::Credit> openPackCredits() {
    const game::GameState* game = game::GameState::instance();
    if (game == nullptr || !game->packModule) {
        return {};
    }
    return game::readPackCredits(*game->packModule, game->levelCount);
}

}  // namespace

void AboutScreen::buildPage() {
    // The view sits 1 pixel in from each side and starts 13 pixels below the page top. For
    // example, with a height of 320 and a top of 40, it starts at 53 and is 266 high, ending one
    // pixel above the bottom.
    const int top = pageTop();
    const int viewX = 1;
    const int viewY = top + 13;
    const int viewWidth = width - 2;
    const int viewHeight = height - top - 14;
    if (htmlView) {
        platform::moveWindow(htmlView, viewX, viewY, viewWidth, viewHeight, false);
        return;
    }
    // The control's class is registered before a window of that class is created.
    platform::initHtmlViewControl();
    platform::WindowDescription description;
    description.className = platform::html_view::kClassName;
    description.style = platform::style::kChild | platform::style::kVisible;
    description.x = viewX;
    description.y = viewY;
    description.width = viewWidth;
    description.height = viewHeight;
    description.parent = window;
    description.controlId = kHtmlViewId;
    htmlView = platform::createWindow(description);
    if (!htmlView) {
        return;
    }
    const auto send = [this](std::uint32_t message, const char16_t* text) {
        platform::sendMessage(htmlView, message, 0, reinterpret_cast<platform::LParam>(text));
    };
    // The page text is rebuilt alongside, so that it holds exactly what was sent to the view.
    send(platform::html_view::kClear, nullptr);
    page.clear();
    for (const std::u16string& piece : aboutPagePieces(openPackCredits())) {
        page += piece;
        send(platform::html_view::kAppendText, piece.c_str());
    }
    send(platform::html_view::kEndOfSource, nullptr);
}

}  // namespace screens
