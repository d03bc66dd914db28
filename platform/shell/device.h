#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Whether the device reports the type "Smartphone" (keys only, aiming
// cursor): set by --smartphone. Asked anew at each call.
bool isSmartphone();
void setDeviceType(std::u16string type);
// Whether the player aims with the cursor of keys-only play: always on a
// "Smartphone" device, elsewhere while the gamepad is the input in use.
bool aimsWithCursor();
bool gamepadInUse();
void setGamepadInUse(bool inUse);

// The program folder, where the packs (pack/) and the language modules are:
// --data-dir when given, else the folder of the running executable.
std::filesystem::path programFolder();
// The program folder of an executable in executableFolder: that folder when
// it holds a pack folder, else ../share/tandrel beside it when that exists
// (an installed tree), else that folder.
std::filesystem::path programFolderOf(const std::filesystem::path& executableFolder);
void setProgramFolder(const std::filesystem::path& folder);

// Starts the browser on an http, https or mailto address (a bare host name
// gets https://), without a shell. 0 when a launch was attempted, 1 when
// there is no browser or the address is refused.
int openWebPage(const std::u16string& address);

}  // namespace platform
