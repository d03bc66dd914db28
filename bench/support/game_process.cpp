/*
 * Runs the built game as a separate headless process that follows a script, and measures how long
 * it takes to print its first line, its memory at that moment and the processor time of the whole
 * run. writeScript adds many `state` commands after the caller's commands. runGame shrinks the
 * pipe that carries the game's output so the game blocks while writing them. That keeps the
 * process alive while statusBytes reads its memory figures from /proc. After the output ends,
 * runGame reaps the child with wait4 to get its processor time and throws unless a line arrived
 * and the exit status was 0.
 */
#include "bench/support/game_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string_view>

// Passed to posix_spawn so the game inherits this process's environment.
extern char** environ;

namespace bench_support {

namespace {

namespace fs = std::filesystem;

// Closes the descriptors it holds, whichever way the run ends.
struct Pipe {
    int ends[2] = {-1, -1};

    Pipe() {
        // On failure the ends stay -1, so the destructor closes nothing.
        if (::pipe(ends) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // Resetting to -1 makes a repeated call, and the destructor's call, do nothing.
    void closeEnd(int which) {
        if (ends[which] >= 0) {
            ::close(ends[which]);
            ends[which] = -1;
        }
    }
};

// The report is followed by enough copies of it to fill the pipe, so that
// the game is still alive, blocked writing them, when its memory is read.
constexpr int kReportCopies = 64;
// The pipe size requested with F_SETPIPE_SZ.
constexpr int kPipeBytes = 4096;

fs::path writeScript(const fs::path& folder, const std::string& commands) {
    const fs::path path = folder / "run.script";
    std::ofstream out(path, std::ios::trunc);
    out << commands;
    for (int i = 0; i < kReportCopies; ++i) {
        out << "state\n";
    }
    out << "quit\n";
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

// A line "NAME:   N kB" of the process's status, in bytes: VmHWM the
// high-water mark of its resident memory, VmRSS what is resident now.
double statusBytes(pid_t process, std::string_view name) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The name must be followed directly by ':', so only an exact name matches. stod skips the
        // spaces and stops at " kB": "VmHWM:   2048 kB" gives 2048 × 1024 = 2097152.
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
            return std::stod(line.substr(name.size() + 1)) * 1024.0;
        }
    }
    throw std::runtime_error("cannot read the game's memory");
}

}  // namespace

GameRun runGame(const fs::path& programFolder, const std::string& commands,
                const std::vector<std::string>& extraArguments) {
    const fs::path work = fs::path(TANDREL_BENCH_WORK_DIR) / "run";
    // Emptied on every run, so each game starts with a fresh settings folder.
    fs::remove_all(work);
    fs::create_directories(work / "settings");
    const fs::path scriptPath = writeScript(work, commands);

    std::vector<std::string> arguments = {TANDREL_PROGRAM_DIR "/tandrel",
                                          "--headless",
                                          "--seed",
                                          "1",
                                          "--data-dir",
                                          programFolder.string(),
                                          "--config-dir",
                                          (work / "settings").string(),
                                          "--script",
                                          scriptPath.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, which must stay unchanged until the spawn.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    Pipe output;
    ::fcntl(output.ends[1], F_SETPIPE_SZ, kPipeBytes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output.ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    // Without this close the parent would still hold a write end, and read would never return 0
    // after the child exits.
    output.closeEnd(1);

    GameRun run;
    bool lineEnded = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(output.ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        // Only bytes before the first newline form the report. Later output is still read and
        // dropped so the child can finish writing and exit.
        for (ssize_t i = 0; i < got && !lineEnded; ++i) {
            if (buffer[i] == '\n') {
                lineEnded = true;
                run.secondsToReport =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                run.peakResidentBytes = statusBytes(child, "VmHWM");
                run.residentBytes = statusBytes(child, "VmRSS");
            } else {
                run.report.push_back(buffer[i]);
            }
        }
    }

    int status = 0;
    rusage usage{};
    // Retried when interrupted by a signal. usage receives the child's resource totals.
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // User plus system time; 1 s 600000 µs user and 0 s 500000 µs system give 1 + 1.1 = 2.1.
    run.processorSeconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!lineEnded || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the game did not report its state and quit cleanly");
    }
    return run;
}

}  // namespace bench_support
