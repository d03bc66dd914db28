#pragma once

namespace platform {

// The style every page starts from: which elements are blocks, lists and
// table parts, what headings, emphasis and links look like, and modest
// margins that suit narrow windows.
const char* htmlDefaultStyle();

}  // namespace platform
