#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_pack.h"

// The game killed (SIGKILL) at random moments of play and of saving, again
// and again with the same settings folder: each start after a kill must
// find readable settings and a high-score table that holds every game that
// had reached the table before the kill. A game that was being recorded at
// the moment of the kill may be there or not. The number of kills is
// TANDREL_CRASH_KILLS (the suite's run makes fifteen); TANDREL_CRASH_GAME
// names another copy of the game to kill, for long runs beside a build.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// One run of the game on a script; killed at `killAfter` unless it ended
// before. The state lines it printed, and whether it was killed.
struct GameRun {
    std::vector<json> states;
    bool killed = false;
    bool endedNormally = false;
};

GameRun runGame(const fs::path& script, const fs::path& config, std::uint32_t seed,
                std::chrono::milliseconds killAfter) {
    GameRun run;
    int output[2];
    if (::pipe(output) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const char* other = std::getenv("TANDREL_CRASH_GAME");
    const std::string program =
        other != nullptr ? std::string(other) : std::string(TANDREL_PROGRAM_DIR) + "/tandrel";
    const std::string seedText = std::to_string(seed);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execl(program.c_str(), program.c_str(), "--seed", seedText.c_str(), "--config-dir",
                config.c_str(), "--headless", "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    const auto deadline = Clock::now() + killAfter;
    std::string pending;
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            run.killed = ::kill(child, SIGKILL) == 0;
            break;
        }
        pollfd watched{output[0], POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t got = ::read(output[0], buffer, sizeof buffer);
        if (got <= 0) {
            open = false;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            run.states.push_back(json::parse(pending.substr(0, end), nullptr, false));
            pending.erase(0, end + 1);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(output[0]);
    // A kill that came after the game had already ended was no kill.
    run.killed = run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.endedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A script of two games: each wins a first level with five hints after a
// random wait (so that games score differently), loses the second by
// letting the time run out, and reports the state on the high-score screen.
std::string gamesScript(std::mt19937& random) {
    std::string script = "state\n";
    for (int game = 0; game < 2; ++game) {
        script += "wait 1200\nkey Enter\nwait " + std::to_string(1000 + random() % 60000) + "\n";
        for (int hint = 0; hint < 5; ++hint) {
            script += "tap 360 320\nwait 2000\n";
        }
        script += "wait 4000\nkey Enter\nwait 144000\nkey Enter\nwait 500\nstate\nkey Enter\n";
    }
    return script;
}

int killCount() {
    const char* wanted = std::getenv("TANDREL_CRASH_KILLS");
    return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 15;
}

// Whether `found` is `expected`, or `expected` with one more game recorded.
bool holdsEveryGame(const json& found, const json& expected) {
    if (found == expected) {
        return true;
    }
    if (found.size() != expected.size() + 1 &&
        !(found.size() == expected.size() && found.size() == 10)) {
        return false;
    }
    for (std::size_t skip = 0; skip < found.size(); ++skip) {
        json rest = found;
        rest.erase(skip);
        json kept = expected;
        if (kept.size() == 10) {
            kept.erase(9);  // the newcomer may push the lowest game out
        }
        if (rest == kept) {
            return true;
        }
    }
    return false;
}

TEST(CrashSafety, EveryStartAfterAKillFindsTheSettingsAndEveryFinishedGame) {
    test_support::TemporaryFolder folder;
    const fs::path config = folder.path() / "config";
    const fs::path script = folder.path() / "script.txt";
    std::mt19937 random(20261215);

    // One run to the end tells how long a run takes on this machine.
    std::ofstream(script) << gamesScript(random);
    const auto started = Clock::now();
    const GameRun whole = runGame(script, config, 1, std::chrono::minutes(2));
    ASSERT_TRUE(whole.endedNormally);
    ASSERT_EQ(whole.states.size(), 3u);
    const auto length =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    json expected = whole.states.back()["game"]["scores"];
    ASSERT_EQ(expected.size(), 2u);

    const int kills = killCount();
    int killed = 0;
    int checkedStarts = 0;
    for (std::uint32_t attempt = 2; killed < kills; ++attempt) {
        ASSERT_LT(attempt, static_cast<std::uint32_t>(kills) * 4 + 10)
            << "too few runs were killed";
        std::ofstream(script, std::ios::trunc) << gamesScript(random);
        const auto killAfter = std::chrono::milliseconds(random() % (length.count() + 1));
        const GameRun run = runGame(script, config, attempt, killAfter);
        killed += run.killed ? 1 : 0;
        ASSERT_TRUE(run.killed || run.endedNormally) << "attempt " << attempt;
        if (run.states.empty()) {
            continue;  // killed before it could say anything
        }
        const json& start = run.states.front();
        ASSERT_FALSE(start.is_discarded());
        EXPECT_EQ(start["screen"], 0) << "attempt " << attempt;
        EXPECT_EQ(start["game"]["packName"], "classic") << "attempt " << attempt;
        const json& found = start["game"]["scores"];
        ASSERT_TRUE(holdsEveryGame(found, expected))
            << "attempt " << attempt << ": found " << found.dump() << ", expected at least "
            << expected.dump();
        ++checkedStarts;
        // What this run showed on its high-score screens had been saved.
        expected = run.states.back()["game"]["scores"];
    }
    EXPECT_GT(checkedStarts, kills / 2);
    std::printf("%d kills, %d starts checked, %zu games in the table, a run takes %lld ms\n",
                killed, checkedStarts, expected.size(), static_cast<long long>(length.count()));
}

}  // namespace
