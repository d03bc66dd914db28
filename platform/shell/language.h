#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

class Module;

// The user-interface language: CurLang under "MUI" in the settings store if
// set, else the language of LC_ALL, LC_MESSAGES or LANG, else 0x0409.
std::uint16_t languageId();
// Loads tandrel.exe.XXXX.mui from the program folder (falling back to 0409)
// and keeps it for the rest of the run; tells whether one was loaded.
bool loadLanguageModule();
// The same from a given folder. Modules loaded earlier stay in memory, so
// texts handed out before remain valid.
bool loadLanguageModuleFrom(const std::filesystem::path& folder);
const Module* languageModule();
// "tandrel.exe.XXXX.mui", XXXX the language id in upper-case hex.
std::string languageModuleFileName(std::uint16_t language);
// A text of the language module by id, zero-terminated and valid for the
// whole run, or null when the module has no such text.
const char16_t* text(int id);

}  // namespace platform
