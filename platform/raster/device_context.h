#pragma once

#include <memory>

#include "platform/raster/bitmap.h"
#include "platform/raster/colour_value.h"
#include "platform/window/window_handle.h"

namespace platform {

class Typeface;  // a font made from a description, see platform/text

enum class BackgroundMode { Transparent = 1, Opaque = 2 };
enum class StretchMode { Nearest, Bilinear };

// A solid pen. Lines leave out their end point, as the primitives expect.
struct Pen {
    ColourValue colour = 0;
    int width = 1;
};

// A solid brush, or none at all (interiors are then left alone).
struct Brush {
    ColourValue colour = colourValue(255, 255, 255);
    bool hollow = false;
};

// A drawing context: a target bitmap plus the drawing state that the
// primitives set and restore. Two kinds exist:
// - memory contexts, made by createMemory, into which the caller selects a
//   bitmap (a new one holds its own 1 x 1 monochrome bitmap, as a fresh
//   memory context always has something selected);
// - window contexts, lent by the window system, which draw onto the pixels
//   of one window and cannot have another bitmap selected.
// The context never owns a bitmap that was selected into it.
class DeviceContext {
public:
    // The reference only matters for what "compatible" means; it may be null.
    [[nodiscard]] static std::unique_ptr<DeviceContext> createMemory(
        const DeviceContext* reference);
    // For the window system: a context that draws onto a window's pixels.
    [[nodiscard]] static std::unique_ptr<DeviceContext> createForWindow(WindowHandle window,
                                                                        Bitmap* surface);

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    ~DeviceContext();

    bool isMemory() const { return window_ == WindowHandle{}; }
    WindowHandle window() const { return window_; }

    // The bitmap that drawing goes to: the selected bitmap of a memory
    // context, the window's pixels for a window context (null once the
    // window is gone).
    Bitmap* target() const { return target_; }
    // Memory contexts only: selects the bitmap and returns the one selected
    // before; null (and nothing changes) for a window context or a null bitmap.
    Bitmap* selectBitmap(Bitmap* bitmap);
    // The window system calls this when the window's pixels are replaced or gone.
    void retarget(Bitmap* surface) { target_ = surface; }

    ColourValue textColour() const { return textColour_; }
    ColourValue setTextColour(ColourValue colour);
    ColourValue backgroundColour() const { return backgroundColour_; }
    ColourValue setBackgroundColour(ColourValue colour);
    BackgroundMode backgroundMode() const { return backgroundMode_; }
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    StretchMode stretchMode() const { return stretchMode_; }
    StretchMode setStretchMode(StretchMode mode);
    const Pen& pen() const { return pen_; }
    Pen selectPen(const Pen& pen);
    const Brush& brush() const { return brush_; }
    Brush selectBrush(const Brush& brush);
    // Null means the default user-interface font.
    Typeface* typeface() const { return typeface_; }
    Typeface* selectTypeface(Typeface* typeface);

    // The current position that lines start from.
    int positionX() const { return positionX_; }
    int positionY() const { return positionY_; }
    void moveTo(int x, int y);

    // The depth a bitmap made compatible with this context remembers.
    int compatibleDepth() const;

private:
    DeviceContext(WindowHandle window, Bitmap* target, std::unique_ptr<Bitmap> defaultBitmap);

    WindowHandle window_;
    Bitmap* target_;
    std::unique_ptr<Bitmap> defaultBitmap_;
    ColourValue textColour_ = 0;
    ColourValue backgroundColour_ = colourValue(255, 255, 255);
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    StretchMode stretchMode_ = StretchMode::Nearest;
    Pen pen_;
    Brush brush_;
    Typeface* typeface_ = nullptr;
    int positionX_ = 0;
    int positionY_ = 0;
};

// A bitmap compatible with the reference context: colour, of the display depth.
[[nodiscard]] std::unique_ptr<Bitmap> createCompatibleBitmap(const DeviceContext* reference,
                                                             int width, int height);

// Gives a context lent by getWindowContext back. Only a window context of
// that very window is taken back (and destroyed); anything else is left alone.
void releaseWindowContext(WindowHandle window, DeviceContext* context);

}  // namespace platform
