#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/backend/headless_backend.h"

namespace app {

// Feeds a script to the running game on the headless backend. It runs
// whenever the game's main loop has nothing left to do, so every command
// sees the game after everything before it has been handled and painted.
// At the end of the script (or at quit, or at an error) the main window is
// closed, so the game shuts down in its normal order.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::filesystem::path scriptPath,
                 platform::HeadlessBackend& backend, std::FILE* output);

    // 0, or 2 once a command failed.
    int exitCode() const { return exitCode_; }

private:
    void onIdle();
    // False when the command failed (the error is reported).
    bool execute(const ScriptCommand& command);
    void finish();

    std::vector<ScriptCommand> commands_;
    std::filesystem::path scriptPath_;
    platform::HeadlessBackend& backend_;
    std::FILE* output_;
    std::size_t next_ = 0;
    bool closing_ = false;
    int exitCode_ = 0;
};

}  // namespace app
