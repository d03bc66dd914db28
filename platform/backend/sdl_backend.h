#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/controller_input.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

// A real, resizable desktop window (X11 or Wayland) through SDL. Input is
// translated into the game's messages: the left button and touch as the
// stylus, keys and the gamepad as the device's keys, focus as activation;
// F11 toggles full screen.
class SdlBackend : public Backend {
public:
    // Null, with a reason in error, when there is no display to open a window
    // on. The desktop window itself appears with the first picture, so a
    // program that ends before it has a main window (a second copy) never
    // shows one.
    [[nodiscard]] static std::unique_ptr<SdlBackend> open(bool fullScreen, const std::string& title,
                                                          std::string& error);
    ~SdlBackend() override;

    // How many times larger than asked the desktop wants windows on X11
    // (see display_scale.h); the program sizes its window by it.
    double displayScale() const { return displayScale_; }

    void waitForEvents(std::optional<std::uint32_t> deadline) override;
    void present(const Bitmap& pixels, std::span<const EdgeRect> changed) override;
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() const override;
    void minimise() override;
    void raise() override;
    void setCursor(SystemCursor cursor) override;
    void inhibitScreenSaver(bool inhibited) override;

private:
    SdlBackend(bool fullScreen, std::string title, double displayScale);
    bool openWindow(int width, int height);
    void pixelSize(int& width, int& height) const;
    void toPixels(int& x, int& y) const;
    void handle(const SDL_Event& event);
    void showTexture();

    bool fullScreen_;
    std::string title_;
    double displayScale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* waitCursor_ = nullptr;  // made on first use
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    long long touchFinger_ = -1;  // the finger that acts as the stylus
    bool sizeCheckPending_ = false;
    ControllerInput controller_;
};

}  // namespace platform
