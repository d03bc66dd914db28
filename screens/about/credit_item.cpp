/*
 * Turns one pack credit into an HTML list item. creditItem puts together up to three sentences
 * (the work with its title and author, the licence, and the source), each run through escapeHtml.
 * linkedLicence splits the licence text into name runs and links those found in kLicenceAddresses.
 * hostOf shortens a web source to its host for the link text. Case is compared over ASCII letters
 * only.
 */
#include "screens/about/credit_item.h"

#include <algorithm>
#include <vector>

#include "screens/about/about_settings.h"

namespace screens {

namespace {

// Only A to Z are folded; every other character, accented letters included, stays as it is.
char16_t lowered(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Sizes are compared first, so a name never matches one that is longer or shorter.
bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return lowered(x) == lowered(y); });
}

bool startsIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Letters, digits and the marks licence names are made of ("CC-BY-4.0", "GPL-2+").
bool isNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'.' || c == u'+';
}

// Searches linearly in table order; the first name equal without regard to case wins, and nullptr
// means no known address.
const std::u16string_view* licenceAddress(std::u16string_view name) {
    for (const auto& licence : about_settings::kLicenceAddresses) {
        if (sameIgnoringCase(licence.name, name)) {
            return &licence.address;
        }
    }
    return nullptr;
}

std::u16string link(std::u16string_view target, std::u16string_view text) {
    return u"<a href=\"" + escapeHtml(target) + u"\">" + escapeHtml(text) + u"</a>";
}

// Only these two schemes count, so a source without a scheme stays plain text.
bool isWebAddress(std::u16string_view text) {
    return startsIgnoringCase(text, u"http://") || startsIgnoringCase(text, u"https://");
}

// "https://user@host:8080/path" -> "host:8080".
std::u16string_view hostOf(std::u16string_view address) {
    std::u16string_view rest = address.substr(address.find(u"://") + 3);
    rest = rest.substr(0, rest.find_first_of(u"/?#"));
    // The last @ ends any user part, so only the host and port are kept.
    const auto at = rest.rfind(u'@');
    return at == std::u16string_view::npos ? rest : rest.substr(at + 1);
}

}  // namespace

std::u16string escapeHtml(std::u16string_view text) {
    std::u16string escaped;
    // The text's length is the least the result can need; each escaped character adds more.
    escaped.reserve(text.size());
    for (const char16_t c : text) {
        switch (c) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            case u'"':
                escaped += u"&quot;";
                break;
            case u'\'':
                escaped += u"&#39;";
                break;
            default:
                escaped += c;
                break;
        }
    }
    return escaped;
}

std::u16string linkedLicence(std::u16string_view licence) {
    std::u16string result;
    std::size_t index = 0;
    // Walks the text in runs. Each non-name character is copied escaped on its own, and each run
    // of name characters is looked up as one name. Example: "CC-BY-4.0 or MIT." links CC-BY-4.0
    // and MIT, and keeps the spaces, "or" and the final full stop as text.
    while (index < licence.size()) {
        if (!isNameCharacter(licence[index])) {
            result += escapeHtml(licence.substr(index, 1));
            ++index;
            continue;
        }
        std::size_t end = index;
        while (end < licence.size() && isNameCharacter(licence[end])) {
            ++end;
        }
        // A full stop after a name ends the sentence, it is not part of the name.
        std::size_t nameEnd = end;
        // At least one character is kept, so a run made only of full stops is still looked up as a
        // name rather than dropped.
        while (nameEnd > index + 1 && licence[nameEnd - 1] == u'.') {
            --nameEnd;
        }
        const std::u16string_view name = licence.substr(index, nameEnd - index);
        const std::u16string_view* address = licenceAddress(name);
        result += address != nullptr ? link(*address, name) : escapeHtml(name);
        // The trimmed full stops follow the name or its link as plain text.
        result += escapeHtml(licence.substr(nameEnd, end - nameEnd));
        index = end;
    }
    return result;
}

std::u16string creditItem(const game::Credit& credit) {
    std::vector<std::u16string> sentences;
    std::u16string work;
    // Example: title T and author A give <b>T</b> by A, while an author alone gives By A.
    if (!credit.title.empty()) {
        work = u"<b>" + escapeHtml(credit.title) + u"</b>";
    }
    if (!credit.author.empty()) {
        work += (work.empty() ? u"By " : u" by ") + escapeHtml(credit.author);
    }
    if (!work.empty()) {
        sentences.push_back(work);
    }
    if (!credit.licence.empty()) {
        sentences.push_back(u"Licence: " + linkedLicence(credit.licence));
    }
    if (!credit.source.empty()) {
        const std::u16string_view host =
            isWebAddress(credit.source) ? hostOf(credit.source) : std::u16string_view();
        sentences.push_back(u"Source: " +
                            (host.empty() ? escapeHtml(credit.source) : link(credit.source, host)));
    }
    std::u16string item = u"<li>";
    // Each sentence gets its own full stop, and sentences are joined by single spaces. A credit
    // with nothing set yields an empty <li></li>.
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        item += (i == 0 ? u"" : u" ") + sentences[i] + u".";
    }
    return item + u"</li>";
}

}  // namespace screens
