#pragma once

#include <litehtml/litehtml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/device_context.h"
#include "platform/text/typeface.h"
#include "platform/window/window_system.h"

namespace platform {

// What litehtml asks of its host, answered with our own raster and text
// layers: fonts are our typefaces, text and boxes are drawn into the
// DeviceContext passed as litehtml's drawing handle. Pictures are not
// loaded: a page shows its text, links, lists, colours and borders.
class HtmlDocumentContainer final : public litehtml::document_container {
public:
    HtmlDocumentContainer();
    HtmlDocumentContainer(const HtmlDocumentContainer&) = delete;
    HtmlDocumentContainer& operator=(const HtmlDocumentContainer&) = delete;
    ~HtmlDocumentContainer();

    // The size litehtml lays out for (the view's client area).
    void setViewport(int width, int height);
    // The target of the link the last button release activated, taken once.
    std::optional<std::string> takeClickedLink();

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* metrics) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color colour, const litehtml::position& position) override;
    int pt_to_px(int points) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* source, const litehtml::tchar_t* baseUrl,
                    bool redrawOnReady) override;
    void get_image_size(const litehtml::tchar_t* source, const litehtml::tchar_t* baseUrl,
                        litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& paint) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& box, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* baseUrl) override;
    void link(const std::shared_ptr<litehtml::document>& document,
              const litehtml::element::ptr& element) override;
    void on_anchor_click(const litehtml::tchar_t* url,
                         const litehtml::element::ptr& element) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseUrl) override;
    void set_clip(const litehtml::position& position, const litehtml::border_radiuses& radiuses,
                  bool validX, bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tagName, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& document) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    // Words as litehtml finds them, and a line may also break after a slash,
    // so that paths and addresses wrap in narrow windows.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                    const std::function<void(const litehtml::tchar_t*)>& onSpace) override;

private:
    struct Font {
        std::unique_ptr<Typeface> typeface;
        unsigned decoration = 0;
    };

    Font* fontOf(litehtml::uint_ptr handle);
    // Fills the rectangle, cut to the innermost clip box, in the colour.
    void fill(DeviceContext& context, const litehtml::position& box, litehtml::web_color colour);

    std::vector<Font> fonts_;  // a font's handle is its index + 1
    std::unique_ptr<DeviceContext> measuring_;
    std::vector<litehtml::position> clips_;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    std::optional<std::string> clickedLink_;
};

}  // namespace platform
