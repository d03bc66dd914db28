/*
 * Plays parsed commands against the headless backend from its idle handler. Each idle call runs
 * commands in order up to one that gives the game work (anything but shot and state), then returns
 * so the game handles it first; shot and state run back to back. When the commands run out, a quit
 * is met or a command fails, finish sets closing_ and requests a close. A later idle call with
 * closing_ set posts the quit message.
 */
#include "app/script_runner.h"

#include "app/state_report.h"
#include "platform/backend/input_events.h"
#include "platform/image/image_codec.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// What one notch of the wheel is worth to the window system.
constexpr int kWheelNotch = 120;

// Commands after which the game has something to handle before the next one.
bool givesTheGameWork(Kind kind) {
    return kind != Kind::Shot && kind != Kind::State;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::filesystem::path scriptPath,
                           platform::HeadlessBackend& backend, std::FILE* output)
    : commands_(std::move(commands)),
      scriptPath_(std::move(scriptPath)),
      backend_(backend),
      output_(output) {
    // The handler captures this, so the runner must stay alive as long as the backend may go idle.
    backend_.setIdleHandler([this] { onIdle(); });
}

void ScriptRunner::onIdle() {
    while (!closing_ && next_ < commands_.size()) {
        // next_ moves on before the command runs, so a failed or quitting command is never run
        // again.
        const ScriptCommand& command = commands_[next_++];
        if (!execute(command)) {
            // A failure stops the script at once; the remaining commands are skipped.
            exitCode_ = 2;
            finish();
            return;
        }
        if (givesTheGameWork(command.kind)) {
            return;
        }
    }
    // The loop also ends when a quit command set closing_. In that case this is the idle call
    // after the close request, and it falls through to posting the quit message.
    if (!closing_) {
        finish();
        return;
    }
    // The close was not enough (the game kept its window): end the loop.
    platform::postQuitMessage(0);
}

void ScriptRunner::finish() {
    closing_ = true;
    platform::requestClose();
}

bool ScriptRunner::execute(const ScriptCommand& command) {
    namespace msg = platform::message;
    switch (command.kind) {
        case Kind::Size:
            platform::resizeMainWindow(command.first, command.second);
            return true;
        case Kind::Tap:
            platform::postMouseInput(msg::kLeftButtonDown, command.first, command.second);
            platform::postMouseInput(msg::kLeftButtonUp, command.first, command.second);
            return true;
        case Kind::Down:
            platform::postMouseInput(msg::kLeftButtonDown, command.first, command.second);
            return true;
        case Kind::Move:
            platform::postMouseInput(msg::kMouseMove, command.first, command.second);
            return true;
        case Kind::Up:
            platform::postMouseInput(msg::kLeftButtonUp, command.first, command.second);
            return true;
        case Kind::Wheel:
            // Notches are scaled to window-system units: 3 gives 360 and -1 gives -120.
            platform::postWheelInput(command.first, command.second, command.third * kWheelNotch);
            return true;
        case Kind::Key:
            platform::postKeyInput(msg::kKeyDown, static_cast<std::uint32_t>(command.first));
            platform::postKeyInput(msg::kKeyUp, static_cast<std::uint32_t>(command.first));
            return true;
        case Kind::KeyDown:
            platform::postKeyInput(msg::kKeyDown, static_cast<std::uint32_t>(command.first));
            return true;
        case Kind::KeyUp:
            platform::postKeyInput(msg::kKeyUp, static_cast<std::uint32_t>(command.first));
            return true;
        case Kind::Wait:
            // fill limited the value to 0 through 86400000, so the unsigned cast keeps it
            // unchanged.
            backend_.advanceWhileWaiting(static_cast<std::uint32_t>(command.first));
            return true;
        case Kind::Activate:
            platform::postActivation(command.first == 1, false);
            return true;
        case Kind::Shot: {
            const platform::Bitmap* pixels = platform::composedMainWindow();
            // A missing composed bitmap and a failed write are reported the same way. Returning
            // false makes onIdle set exit code 2 and close.
            if (pixels == nullptr || !platform::savePng(*pixels, command.path)) {
                std::fprintf(stderr, "tandrel: %s line %d: cannot write the shot %s\n",
                             scriptPath_.c_str(), command.line, command.path.c_str());
                return false;
            }
            return true;
        }
        case Kind::State:
            std::fprintf(output_, "%s\n", stateReport().c_str());
            // Flushing puts each report on the output as soon as it is written, even when the
            // output is a pipe.
            std::fflush(output_);
            return true;
        case Kind::Quit:
            finish();
            return true;
    }
    return true;
}

}  // namespace app
