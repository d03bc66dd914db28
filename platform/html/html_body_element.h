#pragma once

#include <litehtml/litehtml.h>
// Only complete after litehtml.h.
#include <litehtml/el_body.h>

#include <memory>

namespace platform {

// The body element, which also takes the colours of the older attributes
// bgcolor (the page's background) and text (its text colour); a style
// attribute still has the last word.
class HtmlBodyElement final : public litehtml::el_body {
public:
    explicit HtmlBodyElement(const std::shared_ptr<litehtml::document>& document);

    void parse_attributes() override;
};

}  // namespace platform
