#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gfx/rect.h"

namespace screens {

// Receives a screen's layout field by field, under the fields' own names
// (the script runner prints them).
class LayoutFields {
public:
    virtual ~LayoutFields() = default;

    virtual void add(std::string_view name, int value) = 0;
    virtual void add(std::string_view name, bool value) = 0;
    virtual void add(std::string_view name, std::string_view value) = 0;
    virtual void add(std::string_view name, const gfx::Rect& value) = 0;
    // A list of texts, in order (UTF-8).
    virtual void add(std::string_view name, std::span<const std::string> values) = 0;
    virtual void add(std::string_view name, std::span<const bool> values) = 0;
};

// A screen that can tell what it laid out.
class DescribesLayout {
public:
    virtual ~DescribesLayout() = default;

    virtual void describeLayout(LayoutFields& fields) const = 0;
};

}  // namespace screens
