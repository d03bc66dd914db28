/*
 * Plays the game one move per idle call. onIdle parses the JSON state report and compares its
 * phase and screen with those of the previous call to count level ends and games that reach the
 * scores screen. It then checks the stuck limit and either restores focus, makes a random
 * disturbance, or hands off by screen to a handler that posts one tap or key pair, or waits. All
 * choices draw from one seeded Mersenne Twister, so the same seed meeting the same states makes
 * the same moves. Stopping goes through finish, which requests a close and, on the next idle call,
 * posts a quit.
 */
#include "tests/soak/soak_bot.h"

#include <array>

#include "app/state_report.h"
#include "platform/backend/input_events.h"
#include "platform/window/window_system.h"

namespace soak {

namespace {

using nlohmann::json;
namespace msg = platform::message;
namespace keys = platform::key;

// Compared with the report's integer "screen" field; any other value fails the run in onIdle.
enum Screen { kMenu = 0, kNewGame = 1, kAbout = 2, kScores = 3, kTutorial = 4, kResumeGame = 5 };
// Compared with the integer in the report's game "phase" field.
enum Phase { kIdle = 0, kPlaying = 1, kPaused = 2, kLevelOver = 3 };
// Row indices of the main menu list, turned into tap points by itemCentre.
enum MenuItem { kNewGameItem = 0, kTutorialItem = 1, kPacksItem = 2, kAboutItem = 3 };
// Rows of the pause menu; onPaused walks the reported pauseSelection toward one of these with up
// and down keys.
enum PauseItem { kResume = 0, kMainMenu = 1, kAboutPage = 2 };

// Sizes the window takes: the handheld's, landscape, odd and desktop ones.
constexpr std::array<std::array<int, 2>, 6> kSizes = {
    {{240, 320}, {480, 640}, {640, 480}, {1920, 1080}, {333, 777}, {800, 600}}};

// No level ends in this many moves unless the bot or the game is stuck.
constexpr long kMostMovesPerLevel = 5000;

// Four numbers in the order x, y, width, height, as the report's rectangle arrays are read.
struct Box {
    int x, y, width, height;
};

// Takes elements 0 to 3 of a JSON array as x, y, width and height.
Box box(const json& rect) {
    return {rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
}

// The centre of menu item `item` of a list laid out from `listRect` down.
std::array<int, 2> itemCentre(const json& layout, int item) {
    // Example: listRect [10, 40, 200, 300] and lineHeight 30 put item 2 at x = 10 + 100 = 110, y =
    // 40 + 60 + 15 = 115.
    const Box list = box(layout["listRect"]);
    const int line = layout["lineHeight"].get<int>();
    return {list.x + list.width / 2, list.y + item * line + line / 2};
}

}  // namespace

// levelsToPlay is the count of level ends after which the bot heads for the menu and closes;
// onLevelEnd runs once per level end.
SoakBot::SoakBot(platform::HeadlessBackend& backend, std::uint32_t seed, int levelsToPlay,
                 std::function<void()> onLevelEnd)
    : backend_(backend),
      random_(seed),
      levelsToPlay_(levelsToPlay),
      onLevelEnd_(std::move(onLevelEnd)) {}

// Each call uses up a draw, so in an else-if chain later options get a share of what is left: in
// onMenu the tutorial gets 0.9 × 0.07 = 6.3 percent.
bool SoakBot::chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

// A bound of 0 or 1 gives 0 without drawing, so an empty pack list or a zero width never builds
// the range 0 to -1.
int SoakBot::below(int bound) {
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

// A click is a button down and up at the same point, posted back to back.
void SoakBot::tap(int x, int y) {
    platform::postMouseInput(msg::kLeftButtonDown, x, y);
    platform::postMouseInput(msg::kLeftButtonUp, x, y);
}

void SoakBot::key(std::uint32_t code) {
    platform::postKeyInput(msg::kKeyDown, code);
    platform::postKeyInput(msg::kKeyUp, code);
}

// Hands the pause to the headless backend instead of posting any input.
void SoakBot::wait(std::uint32_t milliseconds) {
    backend_.advanceWhileWaiting(milliseconds);
}

// closing_ makes the next onIdle post a quit instead of reading the state again.
void SoakBot::finish() {
    closing_ = true;
    platform::requestClose();
}

void SoakBot::onIdle() {
    if (closing_) {
        // The close was not enough: end the loop.
        platform::postQuitMessage(0);
        return;
    }
    // Parsing with exceptions off yields a discarded value for text that is not JSON, caught just
    // below.
    const json state = json::parse(app::stateReport(), nullptr, false);
    if (state.is_discarded() || state["screen"].is_null()) {
        failure_ = "no screen, or a state that is not JSON";
        finish();
        return;
    }
    const int screen = state["screen"].get<int>();
    const json& game = state["game"];
    const json& layout = state["layout"];
    const int phase = game["phase"].get<int>();
    // A level counts only on the call where the phase first becomes kLevelOver, not on every idle
    // call while it stays there. The move count restarts, and whether the next level is lost on
    // purpose is drawn here (12 percent).
    if (phase == kLevelOver && lastPhase_ != kLevelOver) {
        ++levelsPlayed_;
        movesSinceLevelEnd_ = 0;
        loseThisLevel_ = chance(0.12);
        onLevelEnd_();
    }
    // A game counts once, on entering the scores screen.
    if (screen == kScores && lastScreen_ != kScores) {
        ++gamesFinished_;
    }
    // A pause choice lives only while the game stays paused on one screen, so each new pause draws
    // afresh.
    if (phase != kPaused || screen != lastScreen_) {
        pauseChoice_ = -1;
    }
    lastPhase_ = phase;
    lastScreen_ = screen;
    // Every idle call counts as a move, waits and disturbances included; the 5001st since the last
    // level end fails the run.
    if (++movesSinceLevelEnd_ > kMostMovesPerLevel) {
        failure_ = "no level ended in " + std::to_string(kMostMovesPerLevel) +
                   " moves; last state: " + state.dump();
        finish();
        return;
    }
    // After a focus loss, the next call only gives focus back and makes no other move.
    if (inactive_) {
        inactive_ = false;
        platform::postActivation(true, false);
        return;
    }
    if (sometimesDisturb(layout)) {
        // The state just read no longer holds: a tap placed by it could land
        // anywhere, even on the pause menu's "Quit" that a focus loss shows.
        return;
    }
    switch (screen) {
        case kMenu:
            onMenu(layout);
            break;
        case kNewGame:
        case kTutorial:
        case kResumeGame:
            onPlay(game, layout);
            break;
        case kAbout:
            onAbout();
            break;
        case kScores:
            key(keys::kAction);
            break;
        default:
            failure_ = "an unknown screen " + std::to_string(screen);
            finish();
    }
}

// Resizes and focus loss come at any moment, whatever the screen or phase.
bool SoakBot::sometimesDisturb(const json& layout) {
    // 1 percent of calls resize to one of kSizes; 0.5 percent take focus away, but only when the
    // report has a layout.
    if (chance(0.01)) {
        const auto& size = kSizes[static_cast<std::size_t>(below(kSizes.size()))];
        platform::resizeMainWindow(size[0], size[1]);
        return true;
    }
    if (chance(0.005) && !layout.is_null()) {
        inactive_ = true;
        platform::postActivation(false, false);
        return true;
    }
    return false;
}

void SoakBot::onMenu(const json& layout) {
    // Polls every 200 ms until the menu list is shown.
    if (!layout["listVisible"].get<bool>()) {
        wait(200);
        return;
    }
    // Taps item 1 to packs, never item 0; with no packs, below(0) is 0, so item 1 is still tapped.
    if (layout["packPage"].get<int>() != 0) {
        // Item 0 is "back"; the packs follow. Any of them, the current one too.
        const int packs = static_cast<int>(layout["packNames"].size());
        const auto centre = itemCentre(layout, 1 + below(packs));
        tap(centre[0], centre[1]);
        return;
    }
    // The level quota is checked only on the menu's main page, so the close starts from here.
    if (levelsPlayed_ >= levelsToPlay_) {
        finish();
        return;
    }
    // Packs 10 percent, tutorial 6.3, About 0.9 × 0.93 × 0.04 ≈ 3.3, new game the remaining ≈
    // 80.4.
    int item = kNewGameItem;
    if (chance(0.1)) {
        item = kPacksItem;
    } else if (chance(0.07)) {
        item = kTutorialItem;
    } else if (chance(0.04)) {
        item = kAboutItem;
    }
    const auto centre = itemCentre(layout, item);
    tap(centre[0], centre[1]);
}

void SoakBot::onPlay(const json& game, const json& layout) {
    switch (game["phase"].get<int>()) {
        case kPlaying:
            onPlaying(game, layout);
            return;
        case kPaused:
            onPaused(layout);
            return;
        case kLevelOver:
            // Once the prompt shows, it is dismissed by the action key or a tap at the window
            // centre, half and half; before that it waits 100 to 499 ms.
            if (layout["promptAnimation"].get<bool>()) {
                if (chance(0.5)) {
                    key(keys::kAction);
                } else {
                    tap(layout["clientWidth"].get<int>() / 2,
                        layout["clientHeight"].get<int>() / 2);
                }
            } else {
                wait(100 + static_cast<std::uint32_t>(below(400)));
            }
            return;
        default:
            wait(100);
    }
}

void SoakBot::onPlaying(const json& game, const json& layout) {
    const int left = layout["pictureLeft"].get<int>();
    const int top = layout["pictureTop"].get<int>();
    const int shownWidth = layout["shownWidth"].get<int>();
    const int shownHeight = layout["shownHeight"].get<int>();
    const int sourceWidth = layout["sourceWidth"].get<int>();
    const int sourceHeight = layout["sourceHeight"].get<int>();
    const int bottomTop = layout["bandTop"].get<int>() + layout["bandHeight"].get<int>();
    // With the quota met, action pauses, and onPaused then picks the main menu item.
    if (levelsPlayed_ >= levelsToPlay_) {
        key(keys::kAction);  // pauses, then leaves for the menu
        return;
    }
    // A level to lose is left alone in 5 s steps; tutorials are never lost this way.
    if (loseThisLevel_ && !game["tutorial"].get<bool>()) {
        wait(5000);
        return;
    }
    if (chance(0.03)) {
        const Box button = box(layout["menuButton"]);
        tap(button.x + button.width / 2, button.y + button.height / 2);
        return;
    }
    if (chance(0.04)) {
        const Box button = box(layout["hintButton"]);
        tap(button.x + button.width / 2, button.y + button.height / 2);
        return;
    }
    if (chance(0.02)) {
        key(keys::kAction);  // pauses too
        return;
    }
    // The five differences in play and whether each is found.
    std::vector<Box> open;
    std::vector<Box> all;
    // Only the first five entries of differenceOrder are taken; open keeps those not yet found.
    for (int slot = 0; slot < 5; ++slot) {
        const int index = game["differenceOrder"][slot].get<int>();
        const json& d = game["differences"][index];
        const Box rect{d[0].get<int>(), d[1].get<int>(), d[2].get<int>(), d[3].get<int>()};
        all.push_back(rect);
        if (!game["found"][index].get<bool>()) {
            open.push_back(rect);
        }
    }
    // Both copies share left and the shown size; the bottom one starts at bandTop + bandHeight.
    const bool onBottom = chance(0.5);
    const int copyTop = onBottom ? bottomTop : top;
    // A miss is also forced when all five are found.
    if (chance(0.12) || open.empty()) {
        // A miss: a point in no difference, grown by a margin.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int px = below(sourceWidth);
            const int py = below(sourceHeight);
            bool inside = false;
            for (const Box& d : all) {
                inside = inside || (px >= d.x - 6 && px < d.x + d.width + 6 && py >= d.y - 6 &&
                                    py < d.y + d.height + 6);
            }
            if (!inside) {
                tap(left + px * shownWidth / sourceWidth,
                    copyTop + py * shownHeight / sourceHeight);
                return;
            }
        }
        wait(300);
        return;
    }
    // Taps the centre of a random open difference, scaled like a miss.
    const Box& d = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
    tap(left + (d.x + d.width / 2) * shownWidth / sourceWidth,
        copyTop + (d.y + d.height / 2) * shownHeight / sourceHeight);
    // Quick finds make chains; slow ones break them.
    wait(chance(0.6) ? 50 + static_cast<std::uint32_t>(below(300))
                     : 1000 + static_cast<std::uint32_t>(below(4000)));
}

void SoakBot::onPaused(const json& layout) {
    // A met quota forces the main menu item, overriding any choice drawn earlier.
    if (levelsPlayed_ >= levelsToPlay_) {
        pauseChoice_ = kMainMenu;
    }
    // About 25 percent, main menu 0.75 × 0.05 = 3.75, resume 71.25.
    if (pauseChoice_ < 0) {
        pauseChoice_ = kResume;
        if (chance(0.25)) {
            pauseChoice_ = kAboutPage;
        } else if (chance(0.05)) {
            pauseChoice_ = kMainMenu;
        }
    }
    const int item = pauseChoice_;
    const int selection = layout["pauseSelection"].get<int>();
    // One key per call moves the selection one step; action is pressed only once it matches.
    if (selection != item) {
        key(selection < item ? keys::kDown : keys::kUp);
        return;
    }
    key(keys::kAction);
}

void SoakBot::onAbout() {
    // Scrolls 30 percent, waits 0.7 × 0.2 = 14, leaves 56.
    if (chance(0.3)) {
        key(chance(0.5) ? keys::kPageDown : keys::kDown);
        return;
    }
    if (chance(0.2)) {
        wait(500);
        return;
    }
    key(keys::kLeftSoftKey);  // Done: back where the page was opened from
}

}  // namespace soak
