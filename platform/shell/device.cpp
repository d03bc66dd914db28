/*
 * Holds process-wide device state: a device type string, a gamepad flag and an optional program
 * folder override, each set by callers and read again on every query. The type starts as
 * "PocketPC", so cursor aiming is off until the type becomes "Smartphone" or the gamepad is in
 * use. The program folder comes from the override when one is set, else from the running
 * executable's folder through programFolderOf.
 */
#include "platform/shell/device.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::u16string deviceType = u"PocketPC";
std::filesystem::path chosenProgramFolder;
bool gamepadIsInUse = false;

// Folds only A to Z, so "SMARTPHONE" matches but other letters must match exactly.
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

bool aimsWithCursor() {
    return isSmartphone() || gamepadIsInUse;
}

bool gamepadInUse() {
    return gamepadIsInUse;
}

void setGamepadInUse(bool inUse) {
    gamepadIsInUse = inUse;
}

std::filesystem::path programFolder() {
    if (!chosenProgramFolder.empty()) {
        return chosenProgramFolder;
    }
    std::error_code error;
    // /proc/self/exe names the running executable with links resolved; when that fails, the
    // current folder stands in.
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return programFolderOf(executable.parent_path());
}

std::filesystem::path programFolderOf(const std::filesystem::path& executableFolder) {
    // The build tree keeps the data beside the game; an installed tree keeps
    // it under share/, next to bin/, wherever the tree was installed.
    std::error_code error;
    // A pack folder beside the executable marks a build tree, which is checked before the
    // installed layout.
    if (std::filesystem::is_directory(executableFolder / "pack", error)) {
        return executableFolder;
    }
    const auto installed = executableFolder.parent_path() / "share" / "tandrel";
    if (std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return executableFolder;
}

void setProgramFolder(const std::filesystem::path& folder) {
    chosenProgramFolder = folder;
}

}  // namespace platform
