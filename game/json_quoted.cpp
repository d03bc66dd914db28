/*
 * Builds the quoted string byte by byte; bytes from 0x80 up are copied unchanged, so multi-byte
 * UTF-8 sequences pass through whole.
 */
#include "game/json_quoted.h"

#include <cstdio>

namespace game {

std::string jsonQuoted(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace game
