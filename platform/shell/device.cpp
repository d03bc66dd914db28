#include "platform/shell/device.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::u16string deviceType = u"PocketPC";
std::filesystem::path chosenProgramFolder;

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isSmartphone() {
    return equalIgnoringCase(deviceType, u"Smartphone");
}

void setDeviceType(std::u16string type) {
    deviceType = std::move(type);
}

std::filesystem::path programFolder() {
    if (!chosenProgramFolder.empty()) {
        return chosenProgramFolder;
    }
    std::error_code error;
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : executable.parent_path();
}

void setProgramFolder(const std::filesystem::path& folder) {
    chosenProgramFolder = folder;
}

}  // namespace platform
