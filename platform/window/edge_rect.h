#pragma once

namespace platform {

// A rectangle in edge form: left and top lie inside, right and bottom outside.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

}  // namespace platform
