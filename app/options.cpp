/*
 * Turns the argument list into Options and stops at the first error, returning it as text along
 * with the options parsed so far. Flags take no value. Value options take their value after '=' in
 * the same argument or from the next argument, and a later occurrence overrides an earlier one.
 * helpText gives the usage text printed for --help.
 */
#include "app/options.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

constexpr int kLargestSide = 16384;

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12a", " 12" and "" fail, as does a value out of the type's
    // range, such as "-1" or "4294967296" for the seed.
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

bool parseSize(std::string_view text, int& width, int& height) {
    // The first 'x' splits the sides, e.g. "320x240" gives 320 and 240, while "0x10" fails because
    // a side is 0.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    return parseNumber(text.substr(0, cross), width) &&
           parseNumber(text.substr(cross + 1), height) && width > 0 && height > 0 &&
           width <= kLargestSide && height <= kLargestSide;
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Only long options are split, so "-h=1" is reported as an unknown option.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it is, so "--size --fullscreen" reports a
                // bad size rather than a missing one.
                return arguments[++i];
            }
            return std::nullopt;
        };
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                // E.g. "--fullscreen=yes".
                parsed.error = std::string(name) + " takes no value";
                return;
            }
            target = true;
        };
        if (name == "--fullscreen") {
            flag(options.fullScreen);
        } else if (name == "--smartphone") {
            flag(options.smartphone);
        } else if (name == "--headless") {
            flag(options.headless);
        } else if (name == "--version") {
            flag(options.showVersion);
        } else if (name == "--help" || name == "-h") {
            flag(options.showHelp);
        } else if (name == "--size" || name == "--script" || name == "--seed" ||
                   name == "--data-dir" || name == "--config-dir") {
            const auto text = value();
            // "--seed=" has an empty inline value and counts as missing, as does a value option
            // given as the last argument.
            if (!text || text->empty()) {
                parsed.error = std::string(name) + " needs a value";
            } else if (name == "--size") {
                if (!parseSize(*text, options.width, options.height)) {
                    parsed.error = "--size wants WIDTHxHEIGHT with sides from 1 to " +
                                   std::to_string(kLargestSide) + ", not \"" + std::string(*text) +
                                   "\"";
                }
            } else if (name == "--seed") {
                std::uint32_t seed = 0;
                if (!parseNumber(*text, seed)) {
                    parsed.error = "--seed wants a number from 0 to 4294967295, not \"" +
                                   std::string(*text) + "\"";
                }
                options.seed = seed;
            } else if (name == "--script") {
                options.script = std::filesystem::path(*text);
                // A script always runs without a window.
                options.headless = true;
            } else if (name == "--data-dir") {
                options.dataDir = std::filesystem::path(*text);
            } else {
                options.configDir = std::filesystem::path(*text);
            }
        } else {
            // The message quotes the whole argument, including any "=value".
            parsed.error = "unknown option \"" + std::string(arguments[i]) + "\"";
        }
        if (!parsed.error.empty()) {
            // The first error ends the parse, so the arguments after it are never looked at.
            return parsed;
        }
    }
    return parsed;
}

std::string helpText() {
    return "Usage: tandrel [OPTION]...\n"
           "Find the differences between two copies of a photograph.\n"
           "\n"
           "  --size WxH        size of the window's picture (default 480x640)\n"
           "  --fullscreen      start in full screen (F11 toggles it)\n"
           "  --smartphone      play with keys only, with an aiming cursor\n"
           "  --headless        run without a window on the screen\n"
           "  --script FILE     follow the commands in FILE, headless (see the README)\n"
           "  --seed N          fix the random seed, so that runs repeat\n"
           "  --data-dir DIR    take packs and language modules from DIR\n"
           "  --config-dir DIR  keep settings and high scores in DIR\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n";
}

}  // namespace app
