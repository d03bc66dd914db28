#include "platform/shell/web_address.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/text/utf8.h"

namespace platform {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::optional<std::string> schemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    // A scheme must start with a letter and have at least one character before the colon; "1a:"
    // and ":x" give none.
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(address[0])) {
        return std::nullopt;
    }
    const std::string_view scheme = address.substr(0, colon);
    const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    });
    return wellFormed ? std::optional(lowerCase(scheme)) : std::nullopt;
}

// host[:port][/path...], the host made of letters, digits, dots and hyphens.
bool isBareHost(std::string_view address) {
    // The host ends at the first port, path, query or fragment sign: for "a.b:8080/c" the host is
    // "a.b" and the port "8080".
    const std::size_t hostEnd = std::min(address.find_first_of(":/?#"), address.size());
    const std::string_view host = address.substr(0, hostEnd);
    if (host.empty() || host.front() == '-' || host.front() == '.') {
        return false;
    }
    const bool hostWellFormed = std::all_of(host.begin(), host.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '-';
    });
    if (!hostWellFormed) {
        return false;
    }
    if (hostEnd < address.size() && address[hostEnd] == ':') {
        const std::size_t portEnd = std::min(address.find_first_of("/?#", hostEnd), address.size());
        const std::string_view port = address.substr(hostEnd + 1, portEnd - hostEnd - 1);
        // A colon with no digits after it, as in "a.b:/x", rejects the whole address.
        return !port.empty() && std::all_of(port.begin(), port.end(), isAsciiDigit);
    }
    return true;
}

std::optional<std::filesystem::path> inPath(const std::string& program) {
    const auto runnable = [](const std::filesystem::path& candidate) {
        std::error_code error;
        return std::filesystem::is_regular_file(candidate, error) &&
               ::access(candidate.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) {
        return runnable(program) ? std::optional<std::filesystem::path>(program) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    const std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets the part after a trailing colon be visited; empty parts, as from "::", are
    // skipped rather than taken as the current folder.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string_view folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / program;
            if (runnable(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    while (!text.empty()) {
        // Splits on spaces and tabs only; quotes mean nothing, so a program path holding a space
        // cannot be given.
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
        result.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return result;
}

// One command of $BROWSER with "%s" replaced by the address and "%%" by
// "%"; nothing when its program is not there.
std::optional<std::vector<std::string>> commandFor(std::string_view command,
                                                   const std::string& address) {
    std::vector<std::string> arguments = words(command);
    if (arguments.empty()) {
        return std::nullopt;
    }
    const auto program = inPath(arguments.front());
    if (!program) {
        return std::nullopt;
    }
    // The returned command names the program by the full path that was found.
    arguments.front() = program->string();
    bool addressGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string expanded;
        const std::string& word = arguments[i];
        for (std::size_t at = 0; at < word.size(); ++at) {
            // A lone % or a % before any other letter is kept as it is; "%%s" gives a literal
            // "%s", since the pair is consumed first.
            if (word[at] == '%' && at + 1 < word.size() &&
                (word[at + 1] == 's' || word[at + 1] == '%')) {
                addressGiven = addressGiven || word[at + 1] == 's';
                expanded += word[at + 1] == 's' ? address : "%";
                ++at;
            } else {
                expanded += word[at];
            }
        }
        arguments[i] = std::move(expanded);
    }
    // When no word held %s, the address becomes a last argument of its own.
    if (!addressGiven) {
        arguments.push_back(address);
    }
    return arguments;
}

}  // namespace

std::optional<std::string> browserAddress(std::u16string_view address) {
    auto utf8 = utf16ToUtf8(address);
    if (!utf8 || utf8->empty()) {
        return std::nullopt;
    }
    // Spaces and control bytes are refused outright; bytes of non-ASCII characters are above 0x7F
    // and pass.
    const bool hasControlOrSpace = std::any_of(utf8->begin(), utf8->end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (hasControlOrSpace) {
        return std::nullopt;
    }
    const auto scheme = schemeOf(*utf8);
    if (scheme == "http" || scheme == "https") {
        const std::size_t rest = scheme->size() + 1;
        return utf8->compare(rest, 2, "//") == 0 && utf8->size() > rest + 2 ? utf8 : std::nullopt;
    }
    if (scheme == "mailto") {
        return utf8->size() > scheme->size() + 1 ? utf8 : std::nullopt;
    }
    // Other schemes land here too: "news:x" fails because no digits follow the colon, while
    // "host:8080" passes as a host and port.
    if (isBareHost(*utf8)) {
        return "https://" + *utf8;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> browserCommand(const std::string& address) {
    const char* variable = std::getenv("BROWSER");
    // An unset or empty $BROWSER goes straight to xdg-open.
    std::string_view list = variable != nullptr ? variable : "";
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(':'), list.size());
        if (auto command = commandFor(list.substr(0, end), address)) {
            return command;
        }
        // The min stops a list with no trailing colon from being cut past its end.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return commandFor("xdg-open", address);
}

}  // namespace platform
