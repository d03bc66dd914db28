/*
 * Builds the about page's HTML as an ordered list of pieces. First come a fixed head and the game
 * paragraph made from the maker's addresses. Only when credits are given do a credits heading and
 * one list item per credit from creditItem follow. Every address and credit text passes through
 * escapeHtml before it enters the markup.
 */
#include "screens/about/about_page.h"

#include "screens/about/about_settings.h"
#include "screens/about/credit_item.h"

namespace screens {

namespace {

// Both addresses are escaped before they go into attributes or text. The mail address appears
// twice: once after mailto: in the link target and once as the link's visible text.
std::u16string gameParagraph() {
    const std::u16string web(about_settings::kMakerWebAddress);
    const std::u16string mail(about_settings::kMakerMailAddress);
    return u"<p><b style='font-size:120%;'>Tandrel</b>, a game by <a href=\"" + escapeHtml(web) +
           u"\">Varnoth</a>. If you like it, we would be glad to hear from you: write to <a "
           u"href=\"mailto:" +
           escapeHtml(mail) + u"\">" + escapeHtml(mail) + u"</a>.</p>";
}

}  // namespace

std::vector<std::u16string> aboutPagePieces(const std::vector<game::Credit>& credits) {
    std::vector<std::u16string> pieces = {
        u"<html>",
        u"<body bgcolor=\"#CEFF9C\" text=\"#669538\"></body>",
        gameParagraph(),
        u"<p>You can download additional pack on our web site !</p>",
    };
    // With no credits the page ends right after the packs paragraph, so there is no credits
    // heading and no empty list.
    if (credits.empty()) {
        pieces.push_back(u"</html>");
        return pieces;
    }
    // Each photograph carries its own licence, so the page names them work
    // by work rather than claiming one licence for all.
    pieces.push_back(
        u"<p><b><u>Credits:</u></b></br>The photographs of this pack are the work of the "
        u"people named below. Each is used under the licence given with it; tap a licence "
        u"to read it.</p>");
    pieces.push_back(u"<p>Photographs used:<ul>");
    // Items follow the credits' own order, and a duplicated credit is listed again.
    for (const game::Credit& credit : credits) {
        pieces.push_back(creditItem(credit));
    }
    pieces.push_back(u"</ul></html>");
    return pieces;
}

}  // namespace screens
