// The settings file parser: any bytes parse; writing the result and reading
// it again gives the same values, and a second write is the same text, so a
// damaged file never gets worse with each save.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settings/settings_document.h"

namespace {

bool sameValues(const platform::SettingsDocument& a, const platform::SettingsDocument& b) {
    for (const auto& section : a.sections()) {
        for (const auto& entry : section.entries) {
            if (!entry.value || section.key.empty()) {
                continue;
            }
            const platform::SettingValue* expected = a.find(section.key, entry.name);
            const platform::SettingValue* actual = b.find(section.key, entry.name);
            if (!actual || actual->type != expected->type || actual->data != expected->data) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = platform::SettingsDocument::parse(text);
    document.set("Software\\Varnoth\\Tandrel", "score",
                 {platform::SettingType::Binary, std::vector<std::uint8_t>(84, 7)});
    const std::string written = document.format();
    const auto reread = platform::SettingsDocument::parse(written);
    if (!sameValues(document, reread) || reread.format() != written) {
        std::abort();
    }
    return 0;
}
