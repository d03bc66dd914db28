/*
 * Checks the two builders of the about screen's credit markup: linkedLicence turns known licence
 * names inside a free licence text into links and escapes everything else, and creditItem builds
 * one list item from a credit's work, author, licence and source. Both tests run a table of cases
 * and compare the UTF-8 form of the UTF-16 result with the expected markup.
 */
#include "screens/about/credit_item.h"

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

namespace screens {
namespace {

// A failed conversion gives "?", which matches no expected string, so a bad result fails its case
// instead of stopping the test.
std::string utf8(const std::u16string& text) {
    return platform::utf16ToUtf8(text).value_or("?");
}

TEST(CreditItem, LicenceNamesWithAKnownAddressBecomeLinks) {
    struct Case {
        std::u16string licence;
        std::string expected;
    };
    // The cases show that a trailing full stop stays outside the link, that a name in lower case
    // still links, that each known name in a longer text gets its own link, that a known name
    // followed by more characters is left plain, and that empty input gives empty output.
    const Case cases[] = {
        {u"CC-BY-4.0", R"(<a href="https://creativecommons.org/licenses/by/4.0/">CC-BY-4.0</a>)"},
        {u"cc0.", R"(<a href="https://creativecommons.org/publicdomain/zero/1.0/">cc0</a>.)"},
        {u"LGPLv3 (metadata.json; debian/copyright: GPL-2+)",
         R"(<a href="https://www.gnu.org/licenses/lgpl-3.0.html">LGPLv3</a> (metadata.json; )"
         R"(debian/copyright: <a href="https://www.gnu.org/licenses/old-licenses/gpl-2.0.html">)"
         R"(GPL-2+</a>))"},
        {u"BSD-3-clause-Google",
         R"(<a href="https://opensource.org/license/bsd-3-clause/">BSD-3-clause-Google</a>)"},
        {u"Public Domain", "Public Domain"},
        {u"CC-BY-4.0-ish <b>", "CC-BY-4.0-ish &lt;b&gt;"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(linkedLicence(c.licence)), c.expected) << utf8(c.licence);
    }
}

TEST(CreditItem, NamesTheWorkItsAuthorLicenceAndSourceAndNothingItLacks) {
    struct Case {
        game::Credit credit;
        std::string expected;
    };
    // The cases show that an empty title or licence drops its part and the sentence then opens
    // with "By", that a URL is shown by host and port only while the whole address, escaped, goes
    // into href, and that an address with no host stays plain text.
    const Case cases[] = {
        {{u"Pizza", u"Riku Leino", u"CC0", u"http://www.scribus.net/"},
         R"(<li><b>Pizza</b> by Riku Leino. Licence: <a )"
         R"(href="https://creativecommons.org/publicdomain/zero/1.0/">CC0</a>. Source: <a )"
         R"(href="http://www.scribus.net/">www.scribus.net</a>.</li>)"},
        {{u"", u"Ann", u"", u"a scanned print"}, "<li>By Ann. Source: a scanned print.</li>"},
        {{u"Moss", u"", u"", u"HTTPS://user@example.org:8080/a?b=\"c\"&d"},
         R"(<li><b>Moss</b>. Source: <a href="HTTPS://user@example.org:8080/a?b=&quot;c&quot;&amp;d">)"
         R"(example.org:8080</a>.</li>)"},
        // Text from a pack never becomes markup, nor a link of its own making.
        {{u"<a href='javascript:x'>T</a>", u"A & B", u"", u"javascript:alert(1)"},
         "<li><b>&lt;a href=&#39;javascript:x&#39;&gt;T&lt;/a&gt;</b> by A &amp; B. Source: "
         "javascript:alert(1).</li>"},
        {{u"", u"", u"", u"https://"}, "<li>Source: https://.</li>"},
    };
    for (const Case& c : cases) {
        // On failure the expected markup is printed beside the difference.
        EXPECT_EQ(utf8(creditItem(c.credit)), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace screens
