/*
 * Compares resource names and types, folding only ASCII a to z to upper case, so every other
 * character must match exactly.
 */
#include "platform/resources/resource_entry.h"

namespace platform {

namespace {

char16_t foldAsciiCase(char16_t c) {
    return (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c;
}

}  // namespace

bool sameResourceName(std::u16string_view left, std::u16string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (foldAsciiCase(left[i]) != foldAsciiCase(right[i])) {
            return false;
        }
    }
    return true;
}

bool matchesType(const ResourceEntry& entry, const ResourceType& type) {
    // A numbered type matches only unnamed entries with the same number.
    if (type.name.empty()) {
        return entry.type.name.empty() && entry.type.number == type.number;
    }
    return sameResourceName(entry.type.name, type.name);
}

}  // namespace platform
