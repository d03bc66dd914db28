/*
 * Maps a POSIX locale name to a language id through a fixed table of language and country pairs.
 * The name is cut at its encoding or modifier, split at the first underscore or hyphen, and the
 * language is lower-cased and the country upper-cased before the table is scanned. A row with the
 * same country wins at once; otherwise the language's row with no country is the answer.
 */
#include "platform/shell/locale_language.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// One row of the table; a row with an empty country is used when the locale gives no country or
// one that has no row of its own.
struct LocaleLanguage {
    std::string_view language;
    std::string_view country;  // empty: the language's main variant
    std::uint16_t id;
};

// Languages are compared in lower case and countries in upper case, so rows must be written that
// way or they can never match.
constexpr LocaleLanguage kLanguages[] = {
    {"en", "", 0x0409},   {"en", "GB", 0x0809}, {"en", "AU", 0x0C09}, {"en", "CA", 0x1009},
    {"en", "NZ", 0x1409}, {"en", "IE", 0x1809}, {"en", "ZA", 0x1C09}, {"fr", "", 0x040C},
    {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C},
    {"de", "", 0x0407},   {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "LU", 0x1007},
    {"de", "LI", 0x1407}, {"es", "", 0x0C0A},   {"es", "MX", 0x080A}, {"it", "", 0x0410},
    {"it", "CH", 0x0810}, {"nl", "", 0x0413},   {"nl", "BE", 0x0813}, {"pt", "", 0x0416},
    {"pt", "PT", 0x0816}, {"sv", "", 0x041D},   {"da", "", 0x0406},   {"nb", "", 0x0414},
    {"no", "", 0x0414},   {"nn", "", 0x0814},   {"fi", "", 0x040B},   {"pl", "", 0x0415},
    {"cs", "", 0x0405},   {"sk", "", 0x041B},   {"hu", "", 0x040E},   {"ro", "", 0x0418},
    {"ru", "", 0x0419},   {"uk", "", 0x0422},   {"el", "", 0x0408},   {"tr", "", 0x041F},
    {"ja", "", 0x0411},   {"ko", "", 0x0412},   {"zh", "", 0x0804},   {"zh", "TW", 0x0404},
    {"zh", "HK", 0x0C04}, {"ar", "", 0x0401},   {"he", "", 0x040D},   {"ca", "", 0x0403},
    {"hr", "", 0x041A},   {"sl", "", 0x0424},   {"bg", "", 0x0402},   {"lt", "", 0x0427},
    {"lv", "", 0x0426},   {"et", "", 0x0425},   {"is", "", 0x040F},   {"th", "", 0x041E},
    {"vi", "", 0x042A},   {"id", "", 0x0421},
};

// Folds ASCII letters only, whatever the process locale, so other bytes pass through unchanged.
std::string lowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return result;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return result;
}

}  // namespace

std::optional<std::uint16_t> languageIdOfLocale(std::string_view locale) {
    // For example "fr_CA.UTF-8@euro" is cut to "fr_CA", giving language "fr" and country "CA",
    // which returns the CA row; "fr-ch" gives "fr" and "CH".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t separator = locale.find_first_of("_-");
    const std::string language = lowerCase(locale.substr(0, separator));
    const std::string country = separator == std::string_view::npos
                                    ? std::string()
                                    : upperCase(locale.substr(separator + 1));
    // Remembered rather than returned, since a country row for the same language may come later;
    // "C" and "POSIX" match no row and give nothing.
    std::optional<std::uint16_t> main;
    for (const LocaleLanguage& entry : kLanguages) {
        if (entry.language != language) {
            continue;
        }
        if (entry.country.empty()) {
            main = entry.id;
        } else if (entry.country == country) {
            return entry.id;
        }
    }
    return main;
}

}  // namespace platform
