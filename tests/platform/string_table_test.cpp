/*
 * Tests the parsers for string-table blocks and menu templates. compactBlock writes each of a
 * block's 16 slots as a 16-bit count followed by that many UTF-16 units, with no terminator.
 * menuWithPopup builds a template with a pop-up by hand. The tests round-trip, look up and cut
 * such data to check that good input is read and damaged input is refused.
 */
#include "platform/resources/string_table.h"

#include <gtest/gtest.h>

#include "platform/resources/little_endian.h"
#include "platform/resources/menu_template.h"
#include "platform/resources/resource_list_module.h"

namespace platform {
namespace {

namespace le = little_endian;
using Bytes = std::vector<std::uint8_t>;

// A block written the compact way other tools do: counts without a 0.
Bytes compactBlock(const std::vector<std::pair<int, std::u16string>>& strings) {
    Bytes out;
    // Slots missing from the list get a count of 0, so every block holds exactly 16 counts.
    for (int slot = 0; slot < 16; ++slot) {
        const auto found = std::find_if(strings.begin(), strings.end(),
                                        [slot](const auto& entry) { return entry.first == slot; });
        if (found == strings.end()) {
            le::append16(out, 0);
            continue;
        }
        le::append16(out, static_cast<std::uint32_t>(found->second.size()));
        for (const char16_t unit : found->second) {
            le::append16(out, unit);
        }
    }
    return out;
}

TEST(StringBlock, ReadsCountedStringsWithOrWithoutTheirTerminator) {
    StringBlock strings;
    strings[5] = u"Nouvelle partie";
    strings[15] = u"";
    const auto ours = parseStringBlock(makeStringBlock(strings));
    ASSERT_TRUE(ours);
    EXPECT_EQ((*ours)[5], u"Nouvelle partie");
    EXPECT_EQ((*ours)[15], u"");  // stored as a lone terminator: present but empty
    // Slot 0 was never set, so it reads as absent rather than as empty.
    EXPECT_FALSE((*ours)[0]);

    const auto theirs = parseStringBlock(compactBlock({{0, u"Quit"}, {1, u"Spiel\u00E9"}}));
    ASSERT_TRUE(theirs);
    EXPECT_EQ((*theirs)[0], u"Quit");
    EXPECT_EQ((*theirs)[1], u"Spiel\u00E9");
}

TEST(StringBlock, RefusesCountsRunningPastTheData) {
    Bytes block = compactBlock({{15, u"last"}});
    EXPECT_TRUE(parseStringBlock(block));
    EXPECT_FALSE(parseStringBlock(Bytes(block.begin(), block.end() - 1)));
    // Ten zero bytes hold only five counts, short of the 16 a block needs.
    EXPECT_FALSE(parseStringBlock(Bytes(10, 0)));
    Bytes huge = block;
    // Slot 0's count becomes 0xFFFF, far more units than the block holds.
    le::put16(huge, 0, 0xFFFF);
    EXPECT_FALSE(parseStringBlock(huge));
}

class ListModule : public ResourceListModule {
public:
    explicit ListModule(std::vector<ResourceEntry> entries)
        : ResourceListModule(std::move(entries)) {}
};

// String id n lives in block n / 16 + 1 at slot n % 16. So 96 is block 7 slot 0, 111 is block 7
// slot 15, and 300 is block 19 slot 12. 97 falls in empty slot 1, and 200 in block 13, which the
// module lacks.
TEST(FindString, LooksInBlockIdOver16PlusOne) {
    const Bytes block7 = compactBlock({{0, u"id 96"}, {15, u"id 111"}});
    const Bytes block19 = compactBlock({{12, u"id 300"}});
    const ListModule module({
        {ResourceType::of(resource_type::kString), {7, {}}, 0x0409, block7},
        {ResourceType::of(resource_type::kString), {19, {}}, 0x0409, block19},
    });
    EXPECT_EQ(findString(module, 96), u"id 96");
    EXPECT_EQ(findString(module, 111), u"id 111");
    EXPECT_EQ(findString(module, 300), u"id 300");
    EXPECT_FALSE(findString(module, 97));
    EXPECT_FALSE(findString(module, 200));
}

TEST(MenuTemplate, RoundTripsCommandItems) {
    const std::vector<MenuItem> items = {{u"Done", 2, false, 0}, {u"Website", 40001, false, 0}};
    const auto parsed = parseMenuTemplate(makeMenuTemplate(items));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].text, u"Done");
    EXPECT_EQ((*parsed)[0].command, 2);
    EXPECT_EQ((*parsed)[1].text, u"Website");
    EXPECT_EQ((*parsed)[1].command, 40001);
}

Bytes menuWithPopup() {
    // Four zero bytes form the header. Each item is a 16-bit flag word, then a command id unless
    // it is a pop-up, then text ending in a 0 unit. A pop-up's items follow it directly.
    Bytes out(4, 0);
    const auto text = [&out](std::u16string_view value) {
        for (const char16_t unit : value) {
            le::append16(out, unit);
        }
        le::append16(out, 0);
    };
    le::append16(out, 0x0010);  // pop-up
    text(u"Menu");
    le::append16(out, 0);
    le::append16(out, 7);
    text(u"First");
    le::append16(out, 0x0080);  // last of the pop-up
    le::append16(out, 8);
    text(u"Second");
    le::append16(out, 0x0080);  // last at the top
    le::append16(out, 9);
    text(u"Back");
    return out;
}

TEST(MenuTemplate, FlattensPopupsWithTheirDepth) {
    const auto parsed = parseMenuTemplate(menuWithPopup());
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_TRUE((*parsed)[0].popup);
    EXPECT_EQ((*parsed)[1].depth, 1);
    EXPECT_EQ((*parsed)[2].command, 8);
    EXPECT_EQ((*parsed)[3].text, u"Back");
    EXPECT_EQ((*parsed)[3].depth, 0);
}

TEST(MenuTemplate, RefusesDamagedTemplates) {
    const Bytes good = menuWithPopup();
    // Every strict prefix of the good template, down to the empty one, must fail.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(
            parseMenuTemplate(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))))
            << "cut at " << cut;
    }
    Bytes extended = good;
    // A non-zero first header byte makes the template unreadable.
    extended[0] = 1;
    EXPECT_FALSE(parseMenuTemplate(extended));
    // Pop-ups nested without end until the data runs out.
    Bytes nested(4, 0);
    // Each flag word with an empty text opens another pop-up level and nothing ends one, so the
    // data runs out with levels still open.
    for (int i = 0; i < 1000; ++i) {
        le::append16(nested, 0x0010);
        le::append16(nested, 0);
    }
    EXPECT_FALSE(parseMenuTemplate(nested));
}

}  // namespace
}  // namespace platform
