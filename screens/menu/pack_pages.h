#pragma once

#include <span>
#include <string>

namespace screens {

// What pack page n (from 1) offers below its head entry: the packs at
// [first, first + count) of the pack list, and whether a "..." entry then
// opens the next page. A page offers three packs and "..." while five or
// more remain; when four or fewer remain it lists them all, so the last page
// is never a lone pack behind a "..." of its own.
struct PackPageContents {
    int first = 0;
    int count = 0;
    bool hasMore = false;
};

PackPageContents packPageContents(int packCount, int page);

}  // namespace screens
