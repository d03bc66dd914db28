#include "platform/backend/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/backend/display_scale.h"
#include "platform/backend/input_events.h"
#include "platform/backend/sdl_key_mapping.h"
#include "platform/backend/wake_sources.h"
#include "platform/shell/clock.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// Signals and a second copy's requests arrive on descriptors SDL cannot wait
// on, so a wait without a nearer deadline wakes this often to look at them.
constexpr std::uint32_t kLongestWait = 100;
// What one notch of the wheel is worth, as the handheld's window system counted it.
constexpr int kWheelNotch = 120;
// A display that refuses a connection while it is busy takes the next one.
constexpr int kDisplayAttempts = 3;
constexpr Uint32 kDisplayRetryDelay = 300;

// When no display answers, SDL draws into memory instead: a game nobody can
// see, that holds the settings' lock until it is killed and answers every
// later start by raising its invisible window. Those drivers serve only
// whoever names one (SDL_VIDEODRIVER).
bool drawsNowhere(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

// SDL_Init with the video subsystem on a driver that shows something.
bool startVideo(std::string& error) {
    const bool driverNamed = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (driverNamed || !drawsNowhere(SDL_GetCurrentVideoDriver())) {
            return true;
        }
        SDL_Quit();
        if (attempt == kDisplayAttempts) {
            const char* display = std::getenv("DISPLAY");
            error = "no display answered (DISPLAY is ";
            if (display != nullptr) {
                error.append("\"").append(display).append("\")");
            } else {
                error.append("not set)");
            }
            return false;
        }
        SDL_Delay(kDisplayRetryDelay);
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(bool fullScreen, const std::string& title,
                                             std::string& error) {
    // SIGINT and SIGTERM are ours (see shutdown_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL keeps the screensaver away for as long as a window is open; the
    // game asks for that only while a level runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!startVideo(error)) {
        return nullptr;
    }
    // A machine without gamepad support still plays with mouse and keys.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const double scale =
        desktopDisplayScale(std::string_view(SDL_GetCurrentVideoDriver()) == "x11");
    return std::unique_ptr<SdlBackend>(new SdlBackend(fullScreen, title, scale));
}

SdlBackend::SdlBackend(bool fullScreen, std::string title, double displayScale)
    : fullScreen_(fullScreen), title_(std::move(title)), displayScale_(displayScale) {}

SdlBackend::~SdlBackend() {
    if (waitCursor_ != nullptr) {
        SDL_FreeCursor(waitCursor_);
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

bool SdlBackend::openWindow(int width, int height) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (window_ == nullptr) {
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // Full screen decides the size, and a window system that scales windows
    // by itself gives more pixels than asked for: the game's screen is
    // whatever the window got. The main window is resized from the next
    // wait, not in the middle of presenting its pixels.
    int shownWidth = 0;
    int shownHeight = 0;
    pixelSize(shownWidth, shownHeight);
    sizeCheckPending_ = shownWidth != width || shownHeight != height;
    return true;
}

void SdlBackend::pixelSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

// SDL gives pointer positions in the window system's units; the game's are
// the window's pixels, which are more on a display the window system scales.
void SdlBackend::toPixels(int& x, int& y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int width = 0;
    int height = 0;
    pixelSize(width, height);
    if (windowWidth > 0 && windowHeight > 0) {
        x = static_cast<int>(static_cast<long long>(x) * width / windowWidth);
        y = static_cast<int>(static_cast<long long>(y) * height / windowHeight);
    }
}

void SdlBackend::waitForEvents(std::optional<std::uint32_t> deadline) {
    pollWakeSources(0);
    if (sizeCheckPending_) {
        sizeCheckPending_ = false;
        int width = 0;
        int height = 0;
        pixelSize(width, height);
        resizeMainWindow(width, height);
        return;
    }
    // Tick counts wrap, so the nearer one is that of the negative difference.
    if (const auto repeat = controller_.nextRepeat();
        repeat && (!deadline || static_cast<std::int32_t>(*repeat - *deadline) < 0)) {
        deadline = repeat;
    }
    std::uint32_t timeout = kLongestWait;
    if (deadline) {
        const auto left = static_cast<std::int32_t>(*deadline - tickCount());
        timeout = static_cast<std::uint32_t>(std::clamp<std::int32_t>(left, 0, kLongestWait));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout)) != 0) {
        handle(event);
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
    }
    controller_.repeatDue(tickCount());
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            requestClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int width = 0;
                    int height = 0;
                    pixelSize(width, height);
                    resizeMainWindow(width, height);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    postActivation(true, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    postActivation(false,
                                   (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    showTexture();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    requestClose();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch is handled as touch; SDL's mouse copy of it would come twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                int x = event.button.x;
                int y = event.button.y;
                toPixels(x, y);
                postMouseInput(event.type == SDL_MOUSEBUTTONDOWN ? message::kLeftButtonDown
                                                                 : message::kLeftButtonUp,
                               x, y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                int x = event.motion.x;
                int y = event.motion.y;
                toPixels(x, y);
                postMouseInput(message::kMouseMove, x, y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            toPixels(x, y);
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            postWheelInput(x, y, notches * kWheelNotch);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.type == SDL_FINGERDOWN && touchFinger_ < 0) {
                touchFinger_ = event.tfinger.fingerId;
            }
            if (event.tfinger.fingerId != touchFinger_) {
                break;
            }
            int width = 0;
            int height = 0;
            pixelSize(width, height);
            const int x = static_cast<int>(event.tfinger.x * static_cast<float>(width));
            const int y = static_cast<int>(event.tfinger.y * static_cast<float>(height));
            const std::uint32_t id = event.type == SDL_FINGERDOWN ? message::kLeftButtonDown
                                     : event.type == SDL_FINGERUP ? message::kLeftButtonUp
                                                                  : message::kMouseMove;
            postMouseInput(id, x, y);
            if (event.type == SDL_FINGERUP) {
                touchFinger_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = event.key.keysym.sym;
            // The desktop's usual ways to close a window, also where no
            // window manager offers one.
            const bool control = (event.key.keysym.mod & KMOD_CTRL) != 0;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if ((control && sym == SDLK_q) || (alt && sym == SDLK_F4)) {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    requestClose();
                }
                break;
            }
            if (sym == SDLK_F11) {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    setFullScreen(!isFullScreen());
                }
                break;
            }
            if (const std::uint32_t key = virtualKeyOfSdlKey(sym)) {
                postKeyInput(event.type == SDL_KEYDOWN ? message::kKeyDown : message::kKeyUp, key);
            }
            break;
        }
        default:
            controller_.handle(event, tickCount());
            break;
    }
}

void SdlBackend::present(const Bitmap& pixels, std::span<const EdgeRect> changed) {
    if (window_ == nullptr && !openWindow(pixels.width(), pixels.height())) {
        return;
    }
    if (texture_ == nullptr || textureWidth_ != pixels.width() ||
        textureHeight_ != pixels.height()) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, pixels.width(), pixels.height());
        if (texture_ == nullptr) {
            return;
        }
        textureWidth_ = pixels.width();
        textureHeight_ = pixels.height();
        const SDL_Rect all{0, 0, textureWidth_, textureHeight_};
        SDL_UpdateTexture(texture_, &all, pixels.row(0), pixels.width() * 4);
    } else {
        for (const EdgeRect& rect : changed) {
            const SDL_Rect area{rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top};
            SDL_UpdateTexture(texture_, &area, pixels.row(rect.top) + rect.left,
                              pixels.width() * 4);
        }
    }
    showTexture();
}

void SdlBackend::showTexture() {
    if (texture_ == nullptr) {
        return;
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (window_ != nullptr) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool SdlBackend::isFullScreen() const {
    return fullScreen_;
}

void SdlBackend::minimise() {
    if (window_ != nullptr) {
        SDL_MinimizeWindow(window_);
    }
}

void SdlBackend::raise() {
    if (window_ == nullptr) {
        return;
    }
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(window_);
    }
    SDL_RaiseWindow(window_);
}

void SdlBackend::setCursor(SystemCursor cursor) {
    if (cursor == SystemCursor::Wait && waitCursor_ == nullptr) {
        waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    }
    // SDL hands the new look to the display straight away, so it shows even
    // while the work that asked for it keeps events waiting.
    SDL_SetCursor(cursor == SystemCursor::Wait && waitCursor_ != nullptr ? waitCursor_
                                                                         : SDL_GetDefaultCursor());
}

void SdlBackend::inhibitScreenSaver(bool inhibited) {
    if (inhibited) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace platform
