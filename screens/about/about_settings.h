#pragma once

#include <string_view>

#include "screens/maker.h"

// Addresses the about page shows and links to.
namespace screens::about_settings {

// FIXME: the maker has no web site or mail address of its own yet; these
// reserved example addresses stand in until there is one.
// The maker's web site, as a bare host name: shown under the heading, linked
// from the maker's name and opened by the Website soft key.
inline constexpr std::u16string_view kMakerWebAddress = maker::kWebAddress;
// Where players who like the game can write to.
inline constexpr std::u16string_view kMakerMailAddress = u"games@varnoth.example";

// Where the text of a licence can be read, by the names packs give licences
// in their credits (compared without regard to case).
struct LicenceAddress {
    std::u16string_view name;
    std::u16string_view address;
};

inline constexpr LicenceAddress kLicenceAddresses[] = {
    {u"CC0", u"https://creativecommons.org/publicdomain/zero/1.0/"},
    {u"CC-BY-2.0", u"https://creativecommons.org/licenses/by/2.0/"},
    {u"CC-BY-3.0", u"https://creativecommons.org/licenses/by/3.0/"},
    {u"CC-BY-4.0", u"https://creativecommons.org/licenses/by/4.0/"},
    {u"CC-BY-SA-2.0", u"https://creativecommons.org/licenses/by-sa/2.0/"},
    {u"CC-BY-SA-3.0", u"https://creativecommons.org/licenses/by-sa/3.0/"},
    {u"CC-BY-SA-4.0", u"https://creativecommons.org/licenses/by-sa/4.0/"},
    {u"GPL-2", u"https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    {u"GPL-2+", u"https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    {u"GPL-2.0", u"https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    {u"GPL-2.0+", u"https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    {u"GPL-3", u"https://www.gnu.org/licenses/gpl-3.0.html"},
    {u"GPL-3+", u"https://www.gnu.org/licenses/gpl-3.0.html"},
    {u"GPLv3", u"https://www.gnu.org/licenses/gpl-3.0.html"},
    {u"LGPL-2.1", u"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html"},
    {u"LGPL-2.1+", u"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html"},
    {u"LGPL-3", u"https://www.gnu.org/licenses/lgpl-3.0.html"},
    {u"LGPL-3+", u"https://www.gnu.org/licenses/lgpl-3.0.html"},
    {u"LGPLv3", u"https://www.gnu.org/licenses/lgpl-3.0.html"},
    // Credits that name the free documentation licence without its version.
    {u"FDL", u"https://www.gnu.org/licenses/licenses.html#FDL"},
    {u"GFDL", u"https://www.gnu.org/licenses/licenses.html#FDL"},
    {u"GNU-FDL", u"https://www.gnu.org/licenses/licenses.html#FDL"},
    {u"BSD-2-clause", u"https://opensource.org/license/bsd-2-clause/"},
    {u"BSD-3-clause", u"https://opensource.org/license/bsd-3-clause/"},
    // The three-clause licence with Google as the holder.
    {u"BSD-3-clause-Google", u"https://opensource.org/license/bsd-3-clause/"},
    {u"Expat", u"https://opensource.org/license/mit/"},
    {u"MIT", u"https://opensource.org/license/mit/"},
};

}  // namespace screens::about_settings
