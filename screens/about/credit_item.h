#pragma once

#include <string>
#include <string_view>

#include "game/pack_credits.h"

namespace screens {

// The text as HTML shows it: &, <, >, " and ' written as references, so
// that text from a pack can never become markup.
std::u16string escapeHtml(std::u16string_view text);

// The licence text with every licence name it mentions that has a known
// address (see about_settings.h) made a link to the licence's text.
std::u16string linkedLicence(std::u16string_view licence);

// One list item of the about page's credits: the work's title, its author,
// its licence with links to the licence's text, and its source, linked when
// it is a web address (the link shows the site's host name). Parts the
// credit does not have are left out.
std::u16string creditItem(const game::Credit& credit);

}  // namespace screens
