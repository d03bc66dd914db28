#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "game/pack_credits.h"
#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/resources/module.h"
#include "platform/text/utf8.h"
#include "tools/pack/credits_table.h"

namespace pack_tool {
namespace {

namespace fs = std::filesystem;

const fs::path kClassicSource = TANDREL_SOURCE_DIR "/resources/packs/classic";

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string utf8(const std::u16string& text) {
    return platform::utf16ToUtf8(text).value_or("?");
}

// Every level of the built classic pack credits the photograph it shows,
// with the title, author, licence and source the photographs' credits table
// gives it: the about page claims no licence a shipped photograph does not carry.
TEST(ClassicPackCredits, EveryLevelCreditsItsOwnPhotographTruly) {
    const auto pack = platform::openModule(fs::path(TANDREL_PROGRAM_DIR) / "pack" / "classic.pac");
    ASSERT_TRUE(pack);
    const auto header =
        game::parsePackHeader(*pack->find(game::packRecordType(), game::kPackHeaderId));
    ASSERT_TRUE(header);
    const std::map<std::string, Credit> table = readCredits(kClassicSource / "CREDITS.tsv");
    // The photographs by their bytes: each level folder's base picture is the
    // photograph of the same name, byte for byte, and the pack stores it with
    // restart markers added.
    std::map<std::vector<std::uint8_t>, std::string> photoOfBytes;
    for (const auto& level : fs::directory_iterator(kClassicSource / "levels")) {
        photoOfBytes[platform::addRestartMarkers(fileBytes(level.path() / "base.jpg"))] =
            level.path().filename().string() + ".jpg";
    }
    for (int k = 0; k < header->levelCount; ++k) {
        const auto picture = pack->findImage(game::basePictureId(k));
        ASSERT_TRUE(picture) << k;
        const auto photo = photoOfBytes.find({picture->begin(), picture->end()});
        ASSERT_NE(photo, photoOfBytes.end())
            << "level " << k << " shows no photograph of the table";
        const auto row = table.find(photo->second);
        ASSERT_NE(row, table.end()) << photo->second;
        const auto resource = pack->find(game::packCreditType(), game::levelRecordId(k));
        ASSERT_TRUE(resource) << photo->second;
        const auto credit = game::parseCredit(*resource);
        ASSERT_TRUE(credit) << photo->second;
        EXPECT_EQ(utf8(credit->title), row->second.title) << photo->second;
        EXPECT_EQ(utf8(credit->author), row->second.author) << photo->second;
        EXPECT_EQ(utf8(credit->licence), row->second.licence) << photo->second;
        EXPECT_EQ(utf8(credit->source), row->second.source) << photo->second;
    }
}

}  // namespace
}  // namespace pack_tool
