/*
 * Answers litehtml's host callbacks with the program's raster and text layers. Fonts live in a
 * vector, and the handle litehtml keeps is the index plus one. create_font, text_width, draw_text
 * and draw_list_marker all resolve handles through fontOf, and a deleted font leaves an empty
 * slot. Drawing calls turn litehtml's drawing handle back into the DeviceContext that
 * HtmlPage::draw passed in. Backgrounds, borders and square markers go through fill, which cuts
 * them to the clip stack kept by set_clip and del_clip. A link click is only recorded here, and
 * HtmlPage collects it after the button release.
 */
#include "platform/html/html_document_container.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/html/html_body_element.h"
#include "platform/raster/context_state_saver.h"
#include "platform/raster/round_rect.h"
#include "platform/raster/solid_fill.h"
#include "platform/shell/device.h"
#include "platform/text/default_typeface.h"
#include "platform/text/text_drawing.h"
#include "platform/text/utf8.h"
#include "platform/window/screen_metrics.h"

namespace platform {

namespace {

DeviceContext& contextOf(litehtml::uint_ptr hdc) {
    // litehtml hands back the value HtmlPage::draw gave it: the address of a DeviceContext, which
    // must live through the whole draw.
    return *reinterpret_cast<DeviceContext*>(hdc);
}

ColourValue colourOf(litehtml::web_color colour) {
    // Alpha is dropped, so the result is always opaque; fill is where fully transparent colours
    // get skipped.
    return colourValue(colour.red, colour.green, colour.blue);
}

std::u16string utf16Of(const char* text) {
    // Null counts as empty text. If the UTF-8 fails to convert, the whole string becomes a single
    // U+FFFD rather than being partly shown.
    return utf8ToUtf16(text != nullptr ? text : "").value_or(std::u16string(u"\uFFFD"));
}

// The first family of a CSS font-family list, without quotes or spaces.
std::u16string firstFamily(const char* faceName) {
    // Example: "'Times New Roman', serif" keeps "'Times New Roman'" from before the comma, then
    // loses the outer quotes and gives Times New Roman, with its inner spaces kept. Null or empty
    // input gives an empty family.
    std::string family(faceName != nullptr ? faceName : "");
    family = family.substr(0, family.find(','));
    const auto isTrimmed = [](char c) { return c == ' ' || c == '"' || c == '\''; };
    while (!family.empty() && isTrimmed(family.back())) {
        family.pop_back();
    }
    const auto start = std::find_if_not(family.begin(), family.end(), isTrimmed);
    return utf16Of(std::string(start, family.end()).c_str());
}

litehtml::position intersect(const litehtml::position& a, const litehtml::position& b) {
    const int left = std::max(a.left(), b.left());
    const int top = std::max(a.top(), b.top());
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    // Each side comes from the tighter rectangle, and a negative size is clamped to zero. Example:
    // (0,0,10,10) with (20,0,5,5) gives left 20 and right 10, so the width is 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// "1", "a", "A": the marker text of an ordered list's item.
std::u16string orderedMarker(const litehtml::list_marker& marker) {
    // Indexes below 1 count as 1. Letters wrap every 26 items: index 28 gives 27 % 26 = 1, which
    // is "b.".
    const int index = std::max(1, marker.index);
    switch (marker.marker_type) {
        case litehtml::list_style_type_lower_alpha:
        case litehtml::list_style_type_lower_latin:
            return std::u16string(1, static_cast<char16_t>(u'a' + (index - 1) % 26)) + u".";
        case litehtml::list_style_type_upper_alpha:
        case litehtml::list_style_type_upper_latin:
            return std::u16string(1, static_cast<char16_t>(u'A' + (index - 1) % 26)) + u".";
        // Every other type, roman styles included, is written in decimal. Leading-zero style pads
        // single digits, so index 7 gives "07." and 12 gives "12.".
        default: {
            // Built by appending: GCC's -Wrestrict misreads a literal added to a temporary
            // string in an optimised build.
            std::u16string text;
            if (marker.marker_type == litehtml::list_style_type_decimal_leading_zero &&
                index < 10) {
                text += u'0';
            }
            text += utf16Of(std::to_string(index).c_str());
            text += u'.';
            return text;
        }
    }
}

}  // namespace

// The memory context is used only to measure text in text_width; if it cannot be made, every width
// is reported as 0.
HtmlDocumentContainer::HtmlDocumentContainer() : measuring_(DeviceContext::createMemory(nullptr)) {}

HtmlDocumentContainer::~HtmlDocumentContainer() = default;

void HtmlDocumentContainer::setViewport(int width, int height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
}

std::optional<std::string> HtmlDocumentContainer::takeClickedLink() {
    // Exchanging with nullopt hands each click out once; a second call without a new click returns
    // nothing.
    return std::exchange(clickedLink_, std::nullopt);
}

HtmlDocumentContainer::Font* HtmlDocumentContainer::fontOf(litehtml::uint_ptr handle) {
    // Handle 0 is create_font's failure value, larger handles were never issued, and a slot reset
    // by delete_font is dead; all three give null.
    if (handle == 0 || handle > fonts_.size() || !fonts_[handle - 1].typeface) {
        return nullptr;
    }
    return &fonts_[handle - 1];
}

litehtml::uint_ptr HtmlDocumentContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                      int weight, litehtml::font_style,
                                                      unsigned int decoration,
                                                      litehtml::font_metrics* metrics) {
    // FIXME: the text layer has no slanted faces, so italic text shows upright.
    auto typeface = Typeface::create({std::max(1, size), weight, true, firstFamily(faceName)});
    // The size is at least 1 pixel and only the first family named is asked for. On failure
    // litehtml gets handle 0.
    if (!typeface) {
        return 0;
    }
    if (metrics != nullptr) {
        metrics->ascent = typeface->ascent();
        metrics->descent = typeface->descent();
        metrics->height = typeface->lineHeight();
        metrics->x_height = typeface->glyph(U'x').height;
        // Spaces are drawn as text when underlined or struck through, so the rules draw_text lays
        // under each run also cross the gaps between words.
        metrics->draw_spaces = (decoration & litehtml::font_decoration_underline) != 0 ||
                               (decoration & litehtml::font_decoration_linethrough) != 0;
    }
    fonts_.push_back({std::move(typeface), decoration});
    // The returned handle is the new entry's index + 1. Slots are never reused, so handles stay
    // unique for the container's life and fonts_ only grows.
    return fonts_.size();
}

void HtmlDocumentContainer::delete_font(litehtml::uint_ptr font) {
    if (fontOf(font) != nullptr) {
        // Only the typeface is freed; the slot stays, so later handles keep their indexes.
        fonts_[font - 1].typeface.reset();
    }
}

int HtmlDocumentContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
    const Font* entry = fontOf(font);
    if (entry == nullptr || !measuring_) {
        return 0;
    }
    measuring_->selectTypeface(entry->typeface.get());
    const TextExtent extent = textExtent(*measuring_, utf16Of(text));
    // Deselecting afterwards leaves the measuring context holding no pointer to a typeface that
    // delete_font may free.
    measuring_->selectTypeface(nullptr);
    return extent.width;
}

void HtmlDocumentContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                      litehtml::uint_ptr font, litehtml::web_color colour,
                                      const litehtml::position& position) {
    const Font* entry = fontOf(font);
    if (entry == nullptr) {
        return;
    }
    // FIXME: text is cut by the view's edges only; a clip box (overflow:
    // hidden) cuts the backgrounds and borders inside it but not its text.
    DeviceContext& context = contextOf(hdc);
    // The saver covers the typeface, colour and background-mode changes below for the length of
    // this call.
    ContextStateSaver saver(context);
    context.selectTypeface(entry->typeface.get());
    context.setTextColour(colourOf(colour));
    // Transparent mode lets the box's background, painted earlier, show between the letters.
    context.setBackgroundMode(BackgroundMode::Transparent);
    const std::u16string line = utf16Of(text);
    textOut(context, position.x, position.y, nullptr, line);

    Typeface& typeface = *entry->typeface;
    // The rules are as wide as the drawn run, measured with the same context and text so that they
    // match it.
    const int width = textExtent(context, line).width;
    // The thickness is at least 1 pixel, even when the typeface reports 0.
    const int thickness = std::max(1, typeface.underlineThickness());
    const int baseline = position.y + typeface.ascent();
    const auto rule = [&](int top) {
        fillSolid(context, position.x, top, width, thickness, colourOf(colour));
    };
    if ((entry->decoration & litehtml::font_decoration_underline) != 0) {
        rule(baseline + typeface.underlinePosition());
    }
    if ((entry->decoration & litehtml::font_decoration_linethrough) != 0) {
        // Line-through sits half an x-height above the baseline. With y 100, ascent 12 and
        // x-height 6, the baseline is 112 and the rule starts at 109.
        rule(baseline - typeface.glyph(U'x').height / 2);
    }
    if ((entry->decoration & litehtml::font_decoration_overline) != 0) {
        rule(position.y);
    }
}

int HtmlDocumentContainer::pt_to_px(int points) const {
    // Adding 36, half of 72, rounds to the nearest pixel. For 11 points at 96 dpi, (1056 + 36) /
    // 72 = 15, where plain division would truncate 14.67 to 14.
    return (points * verticalDpi() + 36) / 72;
}

int HtmlDocumentContainer::get_default_font_size() const {
    // The page's base font size follows the user-interface text height, which also sets HtmlPage's
    // scroll step.
    return userInterfaceTextHeight();
}

const litehtml::tchar_t* HtmlDocumentContainer::get_default_font_name() const {
    // The default face is chosen by the kind of device.
    return isSmartphone() ? "Segoe" : "Tahoma";
}

void HtmlDocumentContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                             const litehtml::list_marker& marker) {
    DeviceContext& context = contextOf(hdc);
    const litehtml::position& box = marker.pos;
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            return;
        case litehtml::list_style_type_square:
            // A square fills the whole marker box and is cut to the clip like any box fill.
            fill(context, box, marker.color);
            return;
        case litehtml::list_style_type_disc:
        case litehtml::list_style_type_circle: {
            ContextStateSaver saver(context);
            const ColourValue colour = colourOf(marker.color);
            context.selectPen({colour, std::max(1, box.width / 6)});
            context.selectBrush({colour, marker.marker_type == litehtml::list_style_type_circle});
            // Corner sizes equal to the box's width and height make the rounded rectangle an
            // ellipse. The pen is a sixth of the width, at least 1, so a 12-pixel box gets a
            // 2-pixel outline. Only circles set the brush's second field, which is all that tells
            // them apart from discs.
            roundRect(context, box.left(), box.top(), box.right(), box.bottom(), box.width,
                      box.height);
            return;
        }
        default: {
            const Font* entry = fontOf(marker.font);
            if (entry == nullptr) {
                return;
            }
            ContextStateSaver saver(context);
            context.selectTypeface(entry->typeface.get());
            context.setTextColour(colourOf(marker.color));
            context.setBackgroundMode(BackgroundMode::Transparent);
            const std::u16string text = orderedMarker(marker);
            const int width = textExtent(context, text).width;
            // The number stands before the item, ending a little left of it.
            const int baseline = box.bottom();
            // The text ends at the box's left edge and its baseline lies on the box's bottom.
            // Example: a marker 14 pixels wide with the box at left 40 starts at x 26.
            textOut(context, box.left() - width, baseline - entry->typeface->ascent(), nullptr,
                    text);
            return;
        }
    }
}

void HtmlDocumentContainer::load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) {}

void HtmlDocumentContainer::get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                                           litehtml::size& size) {
    // With no pictures loaded, every image reports 0 by 0.
    size.width = 0;
    size.height = 0;
}

void HtmlDocumentContainer::fill(DeviceContext& context, const litehtml::position& box,
                                 litehtml::web_color colour) {
    // Fully transparent colours are skipped; any other alpha paints opaque, since colourOf drops
    // it.
    if (colour.alpha == 0) {
        return;
    }
    // clips_.back() already holds the intersection of every open clip, so one intersect is enough.
    const litehtml::position part = clips_.empty() ? box : intersect(box, clips_.back());
    fillSolid(context, part.x, part.y, part.width, part.height, colourOf(colour));
}

void HtmlDocumentContainer::draw_background(litehtml::uint_ptr hdc,
                                            const litehtml::background_paint& paint) {
    // Only the colour is painted, over the clip box; background images are not drawn.
    fill(contextOf(hdc), paint.clip_box, paint.color);
}

void HtmlDocumentContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                         const litehtml::position& box, bool) {
    DeviceContext& context = contextOf(hdc);
    // Every visible style, dotted or double alike, is drawn as a solid bar. Radii are ignored, so
    // corners stay square.
    const auto shown = [](const litehtml::border& border) {
        return border.width > 0 && border.style != litehtml::border_style_none &&
               border.style != litehtml::border_style_hidden;
    };
    if (shown(borders.top)) {
        // Top and bottom span the full width and left and right the full height, so corners are
        // painted twice. Example: a 100 by 40 box with a 2-pixel bottom border fills rows y+38 and
        // y+39.
        fill(context, {box.x, box.y, box.width, borders.top.width}, borders.top.color);
    }
    if (shown(borders.bottom)) {
        fill(context, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width},
             borders.bottom.color);
    }
    if (shown(borders.left)) {
        fill(context, {box.x, box.y, borders.left.width, box.height}, borders.left.color);
    }
    if (shown(borders.right)) {
        fill(context, {box.right() - borders.right.width, box.y, borders.right.width, box.height},
             borders.right.color);
    }
}

// Neither the caption nor the base address is kept.
void HtmlDocumentContainer::set_caption(const litehtml::tchar_t*) {}

void HtmlDocumentContainer::set_base_url(const litehtml::tchar_t*) {}

// Style sheets named by <link> would have to be fetched; nothing is fetched.
void HtmlDocumentContainer::link(const std::shared_ptr<litehtml::document>&,
                                 const litehtml::element::ptr&) {}

void HtmlDocumentContainer::on_anchor_click(const litehtml::tchar_t* url,
                                            const litehtml::element::ptr&) {
    // A null address is stored as empty text, so the click is still reported to
    // HtmlPage::pointerUp.
    clickedLink_ = url != nullptr ? url : "";
}

void HtmlDocumentContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlDocumentContainer::transform_text(litehtml::tstring& text,
                                           litehtml::text_transform transform) {
    // FIXME: only ASCII letters change case; others are left as they are.
    const auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    switch (transform) {
        case litehtml::text_transform_uppercase:
            std::transform(text.begin(), text.end(), text.begin(), upper);
            break;
        case litehtml::text_transform_lowercase:
            std::transform(text.begin(), text.end(), text.begin(), lower);
            break;
        case litehtml::text_transform_capitalize:
            // Capitalize raises only the first byte of the string passed in.
            if (!text.empty()) {
                text[0] = upper(text[0]);
            }
            break;
        default:
            break;
    }
}

// @import would have to fetch a style sheet; nothing is fetched.
void HtmlDocumentContainer::import_css(litehtml::tstring&, const litehtml::tstring&,
                                       litehtml::tstring&) {}

void HtmlDocumentContainer::set_clip(const litehtml::position& position,
                                     const litehtml::border_radiuses&, bool, bool) {
    // Each pushed box is cut to the one below it, so nested clips only shrink. The radii and the
    // two flags are ignored.
    clips_.push_back(clips_.empty() ? position : intersect(position, clips_.back()));
}

void HtmlDocumentContainer::del_clip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void HtmlDocumentContainer::get_client_rect(litehtml::position& client) const {
    // The client area starts at 0,0 and has the size last given to setViewport, which is 0 by 0
    // before any call.
    client = {0, 0, viewportWidth_, viewportHeight_};
}

std::shared_ptr<litehtml::element> HtmlDocumentContainer::create_element(
    const litehtml::tchar_t* tagName, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>& document) {
    // Only body, compared without case, gets the host's own element. For any other tag null is
    // returned, so litehtml builds its usual element.
    if (tagName != nullptr && litehtml::t_strcasecmp(tagName, "body") == 0) {
        return std::make_shared<HtmlBodyElement>(document);
    }
    return nullptr;
}

// Width and height are the viewport's, so media queries follow the view, while the device sizes
// are the whole screen's. The colour depth is fixed at 8 bits with a 256-entry index.
void HtmlDocumentContainer::get_media_features(litehtml::media_features& media) const {
    const ScreenSize screen = screenSize();
    media.type = litehtml::media_type_screen;
    media.width = viewportWidth_;
    media.height = viewportHeight_;
    media.device_width = screen.width;
    media.device_height = screen.height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = verticalDpi();
}

void HtmlDocumentContainer::split_text(
    const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
    const std::function<void(const litehtml::tchar_t*)>& onSpace) {
    // Each piece up to a slash is passed on ending in that slash, but a slash at the very end
    // splits nothing. Example: "a/b/c" gives "a/", "b/" and "c", while "dir/" stays whole. Each
    // piece lives in a temporary string that is valid only during its onWord call.
    const auto splitAfterSlashes = [&onWord](const litehtml::tchar_t* word) {
        const std::string_view whole(word);
        std::size_t start = 0;
        for (std::size_t slash = whole.find('/'); slash != std::string_view::npos;
             slash = whole.find('/', slash + 1)) {
            if (slash + 1 < whole.size()) {
                onWord(std::string(whole.substr(start, slash + 1 - start)).c_str());
                start = slash + 1;
            }
        }
        onWord(std::string(whole.substr(start)).c_str());
    };
    // litehtml's own splitting finds the words and spaces first, and each word then goes through
    // the slash splitter.
    litehtml::document_container::split_text(text, splitAfterSlashes, onSpace);
}

void HtmlDocumentContainer::get_language(litehtml::tstring& language,
                                         litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

}  // namespace platform
