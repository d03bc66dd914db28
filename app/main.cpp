/*
 * Parses the command line and any script, configures the platform, installs either a headless
 * backend or an SDL window, runs the program and returns its exit code. Usage errors, and scripts
 * that cannot be read or parsed, return 2 before the platform is configured. Help and version also
 * print and return 0 before that point.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/desktop_options.h"
#include "app/options.h"
#include "app/program.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/state_report.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/sdl_backend.h"
#include "platform/backend/shutdown_signals.h"
#include "platform/backend/state_request_signal.h"
#include "platform/shell/memory_reuse.h"
#include "platform/window/screen_metrics.h"

namespace {

constexpr int kUsageError = 2;

bool readFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps the script's bytes unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    // A failed open or read makes the caller report the error and exit.
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
    platform::keepFreedMemoryForReuse();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tandrel: %s\nTry 'tandrel --help' for the options.\n",
                     parsed.error.c_str());
        return kUsageError;
    }
    const app::Options& options = parsed.options;
    // Help and version are checked only after parsing succeeded, so an unknown option still
    // produces the usage error.
    if (options.showHelp) {
        std::fputs(app::helpText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("tandrel %s\n", TANDREL_VERSION);
        return 0;
    }
    app::ParsedScript script;
    if (options.script) {
        std::string text;
        if (!readFile(*options.script, text)) {
            std::fprintf(stderr, "tandrel: cannot read the script %s: %s\n",
                         options.script->c_str(), std::strerror(errno));
            return kUsageError;
        }
        script = app::parseScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "tandrel: %s %s\n", options.script->c_str(), script.error.c_str());
            return kUsageError;
        }
    }

    app::applyOptions(options);
    std::unique_ptr<app::ScriptRunner> runner;
    // --script always sets headless, so only this branch ever builds a runner.
    if (options.headless) {
        auto headless = std::make_unique<platform::HeadlessBackend>();
        headless->setFullScreen(options.fullScreen);
        if (options.script) {
            // The runner is given the backend while headless still points at it; moving the
            // unique_ptr afterwards does not move the object it owns.
            runner = std::make_unique<app::ScriptRunner>(std::move(script.commands),
                                                         *options.script, *headless, stdout);
        }
        platform::installBackend(std::move(headless));
    } else {
        std::string error;
        auto window = platform::SdlBackend::open(options.fullScreen, "Tandrel", error);
        if (!window) {
            std::fprintf(stderr, "tandrel: cannot open a window: %s\n", error.c_str());
            return 1;
        }
        // On a scaled display the window opens that many times larger, and
        // the game lays itself out for the pixels it has.
        const double scale = window->displayScale();
        // E.g. 480x640 at a scale of 1.5 becomes 720x960.
        platform::setScreenSize({static_cast<int>(std::lround(options.width * scale)),
                                 static_cast<int>(std::lround(options.height * scale))});
        platform::installBackend(std::move(window));
    }
    platform::installShutdownSignals();
    platform::installStateRequestSignal([] {
        std::printf("%s\n", app::stateReport().c_str());
        std::fflush(stdout);
    });
    const int programExitCode = app::runProgram();
    // A nonzero code from the program wins; otherwise the script runner's code is used, or 0 when
    // there is none.
    const int exitCode = programExitCode != 0 ? programExitCode : (runner ? runner->exitCode() : 0);
    // The runner is destroyed before the backend is uninstalled.
    runner.reset();
    platform::installBackend(nullptr);
    return exitCode;
}
