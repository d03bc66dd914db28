#include "screens/menu/pack_pages.h"

#include <algorithm>

namespace screens {

namespace {

constexpr int kPacksPerPage = 3;
// With this many left, a page lists them all instead of three and "...".
constexpr int kMostOnLastPage = 4;

}  // namespace

PackPageContents packPageContents(int packCount, int page) {
    PackPageContents contents;
    contents.first = kPacksPerPage * (page - 1);
    const int remaining = packCount - contents.first;
    if (page < 1 || remaining <= 0) {
        return contents;
    }
    contents.hasMore = remaining > kMostOnLastPage;
    contents.count = contents.hasMore ? kPacksPerPage : std::min(remaining, kMostOnLastPage);
    return contents;
}

}  // namespace screens
