/*
 * Parses bytes as JSON and keeps only the string-valued members of a top-level object.
 */
#include "platform/resources/json_text_members.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::map<std::string, std::string>> jsonTextMembers(
    std::span<const std::uint8_t> data) {
    // With exceptions turned off, malformed input yields a discarded value, which is not an
    // object, so it also ends here.
    const auto parsed = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> members;
    for (const auto& [name, value] : parsed.items()) {
        if (value.is_string()) {
            members.emplace(name, value.get<std::string>());
        }
    }
    return members;
}

}  // namespace platform
