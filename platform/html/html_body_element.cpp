/*
 * Turns the body element's bgcolor and text attributes into background-color and color properties
 * in its own style before the base class parses the rest of its attributes.
 */
#include "platform/html/html_body_element.h"

namespace platform {

HtmlBodyElement::HtmlBodyElement(const std::shared_ptr<litehtml::document>& document)
    : litehtml::el_body(document) {}

void HtmlBodyElement::parse_attributes() {
    if (const litehtml::tchar_t* colour = get_attr("bgcolor")) {
        m_style.add_property("background-color", colour, nullptr, false, this);
    }
    if (const litehtml::tchar_t* colour = get_attr("text")) {
        m_style.add_property("color", colour, nullptr, false, this);
    }
    litehtml::el_body::parse_attributes();
}

}  // namespace platform
