#pragma once

#include <litehtml/litehtml.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/html_document_container.h"
#include "platform/html/html_view.h"
#include "platform/raster/device_context.h"

namespace platform {

// The page of an HTML view: its source as it arrived, and the document
// litehtml made of it, laid out at the view's size. Coordinates are the
// view's client coordinates; scrollX and scrollY are where the view's top
// left corner lies on the page.
class HtmlPage {
public:
    HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;
    ~HtmlPage();

    void clear();
    void append(std::u16string_view text);
    const std::u16string& source() const { return source_; }

    // Parses the source again when it changed and lays it out again when it
    // or the size changed.
    void layout(int width, int height);
    int contentWidth() const;
    int contentHeight() const;
    // What lies behind the page: the colour of its root or body element.
    ColourValue canvasColour() const;
    // How far one step of the arrow keys or the wheel scrolls.
    int lineStep() const;

    // Draws the part of the page that falls in area (client coordinates).
    void draw(DeviceContext& context, int scrollX, int scrollY, const EdgeRect& area);

    // The pointer over, pressed on, released on and gone from the page; true
    // when links changed their look and the view must be painted again.
    bool pointerMove(int x, int y, int scrollX, int scrollY);
    bool pointerDown(int x, int y, int scrollX, int scrollY);
    bool pointerLeave();
    // The release; a link pressed and released on gives its target.
    std::optional<std::u16string> pointerUp(int x, int y, int scrollX, int scrollY);

    std::vector<HtmlLink> links(int scrollX, int scrollY) const;

private:
    std::u16string source_;
    bool parsed_ = false;
    int width_ = -1;
    int height_ = -1;
    HtmlDocumentContainer container_;
    // Declared after the container: the document frees its fonts through it
    // as it goes.
    litehtml::document::ptr document_;
};

}  // namespace platform
