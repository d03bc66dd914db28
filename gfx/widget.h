#pragma once

#include "gfx/draw_context.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "platform/window/window_handle.h"

namespace gfx {

// Everything about a widget that the animation engine interpolates; copied
// whole into and out of keyframes.
struct WidgetState {
    int x = 0;
    int y = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int outlineRed = 0;
    int outlineGreen = 0;
    int outlineBlue = 0;
    int outlineWidth = 0;
    int opacity = 100;  // percent; drawing treats anything above 100 as 100
    int width = 0;      // unscaled size of the content
    int height = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// The base of every drawable element.
class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    // 0 when drawn, nonzero on failure.
    virtual int draw(DrawContext& target, const Rect& update) = 0;
    // Marks the drawn rectangle of the window for repainting; returns 0.
    virtual int invalidate(platform::WindowHandle window);
    // Builds the cache; 0 when the widget is ready to draw.
    virtual int prepare(const DrawContext& reference, int width, int height);

    WidgetState state;
    // Drop the cache after every draw (saves memory); widgets drawn on every
    // frame turn this off.
    bool releaseAfterDraw = true;
    Surface cache;
};

}  // namespace gfx
