/*
 * Runs the built game as a separate process through the shell and checks its exit codes and
 * printed output. runGame captures stdout and stderr together. The ProgramRun fixture gives each
 * test its own empty temp folder, writes scripts into it and points --config-dir at a config
 * folder inside it, so settings are kept per test. Most tests pass a script with --headless and
 * read the state lines it prints, picking fields out with plain string searches rather than a
 * parser.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_pack.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the built game with arguments (already quoted for the shell).
GameRun runGame(const std::string& arguments) {
    // Redirecting stderr into the pipe makes error messages appear in output next to the state
    // lines.
    const std::string command =
        std::string(TANDREL_PROGRAM_DIR) + "/tandrel " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If the shell cannot be started, exitCode stays -1 and output stays empty.
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    // Reads to the end of the stream; a line longer than the buffer arrives in pieces and is
    // joined back together.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    // A run ended by a signal reports -1, so it can never pass as exit code 0 or 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the suite side by side (other
        // checkouts on the same machine) out of each other's folders.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tandrel-run-" + std::to_string(::getpid())) / info->name();
        // Removed first in case an earlier process with the same id left it behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // Removes the per-process folder, which also takes the folders of this process's other tests.
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }

    // Writes text to a file in the test's folder and returns its full path for use as a script
    // argument.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }
    // Quoted and ending in a space, so further arguments can be appended directly.
    std::string common() const { return "--config-dir '" + (folder / "config").string() + "' "; }

    std::filesystem::path folder;
};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    // Width and height sit big-endian at bytes 16 and 20, after the 8-byte signature and the IHDR
    // chunk's length and type. A missing or short file leaves the header at zeros.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {big(16), big(20)};
}

TEST_F(ProgramRun, AScriptWaitsTapsShootsAndReportsState) {
    // The shot is taken before the size change, so it has the default 480 by 640 size.
    const std::string shot = (folder / "menu.png").string();
    const std::string script = write("s.txt",
                                     "state\n"
                                     "wait 250\n"
                                     "tap 100 200\n"
                                     "shot " +
                                         shot +
                                         "\n"
                                         "size 300 200\n"
                                         "state\n");
    const GameRun run = runGame(common() + "--headless --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // With no newline, find gives npos and adding one wraps to 0, which the assertion catches.
    // Otherwise first is the first state line and last is everything after it.
    const auto second = run.output.find('\n') + 1;
    ASSERT_NE(second, 0u) << run.output;
    const std::string first = run.output.substr(0, second - 1);
    const std::string last = run.output.substr(second);
    for (const std::string& line : {first, last}) {
        // rfind from position 0 can only match at the start, so this is a starts-with check.
        EXPECT_EQ(line.rfind("{\"screen\": 0, \"game\": {", 0), 0u) << line;
        EXPECT_NE(line.find("\"tutorial\""), std::string::npos) << line;
    }
    // The menu, its title still playing at the start and again after the
    // size change.
    for (const std::string& line : {first, last}) {
        EXPECT_NE(line.find("\"layout\": {\"listVisible\": false, \"items\": [\"New game\", "),
                  std::string::npos)
            << line;
    }
    // The last state, taken after resizing to 300 by 200, must report a list rectangle starting at
    // 30.
    EXPECT_NE(last.find("\"listRect\": [30, "), std::string::npos) << last;
    EXPECT_EQ(pngSize(shot), std::make_pair(480, 640));
}

// The text of a string field of the game state in a state line.
std::string gameText(const std::string& line, const std::string& field) {
    // The key has no space after the colon. For example, "packName":"alpha" gives alpha, and an
    // absent field gives an empty string.
    const std::string key = "\"" + field + "\":\"";
    const auto start = line.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + key.size();
    return line.substr(from, line.find('"', from) - from);
}

TEST_F(ProgramRun, APackChosenInTheMenuIsPlayedNextAndKeptForTheNextRun) {
    // Two packs told apart by their level count, and no default pack.
    const auto data = folder / "data";
    std::filesystem::create_directories(data / "pack");
    // The language module is copied in because without it the game refuses to start, as a later
    // test checks.
    std::filesystem::copy_file(std::string(TANDREL_PROGRAM_DIR) + "/tandrel.exe.0409.mui",
                               data / "tandrel.exe.0409.mui");
    test_support::TestPackOptions four;
    four.differencesPerLevel = {5, 5, 5, 5};
    // alpha uses the default test options, which this test expects to give three levels; beta has
    // four.
    test_support::buildTestPack(folder / "alpha", data / "pack", "alpha");
    test_support::buildTestPack(folder / "beta", data / "pack", "beta", four);
    const std::string dataDir = "--data-dir '" + data.string() + "' ";

    // Past the title; the pack page; its first pack; then a new game.
    const std::string choose = write("choose.txt",
                                     "wait 1200\nkey Down\nkey Down\nkey Enter\n"
                                     "key Down\nkey Enter\nstate\nkey Enter\nstate\n");
    const GameRun first = runGame(common() + dataDir + "--headless --script '" + choose + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto newline = first.output.find('\n');
    const std::string menu = first.output.substr(0, newline);
    const std::string game = first.output.substr(newline + 1);
    const std::string chosen = gameText(menu, "packName");
    // Which pack the page lists first is not fixed, so either is accepted, and the level count is
    // then checked against the pack that was chosen.
    ASSERT_TRUE(chosen == "alpha" || chosen == "beta") << menu;
    const std::string levels = chosen == "alpha" ? "\"levelCount\":3," : "\"levelCount\":4,";
    EXPECT_EQ(game.rfind("{\"screen\": 1, ", 0), 0u) << game;
    EXPECT_EQ(gameText(game, "packName"), chosen);
    EXPECT_NE(game.find(levels), std::string::npos) << game;

    const std::string look = write("look.txt", "state\n");
    // A second run with the same config folder and no keys must come up on the chosen pack,
    // showing the choice was saved.
    const GameRun second = runGame(common() + dataDir + "--headless --script '" + look + "'");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(gameText(second.output, "packName"), chosen);
    EXPECT_NE(second.output.find(levels), std::string::npos) << second.output;
}

// The text of a field of a state line from its name to the first of `ends`.
std::string fieldOf(const std::string& line, const std::string& name, const char* ends) {
    // Returns the text from the field's opening quote up to the first character in ends. For
    // example, with ends ",}" a line holding "seed":7, gives "seed":7. An absent field gives an
    // empty string.
    const auto start = line.find("\"" + name + "\":");
    if (start == std::string::npos) {
        return {};
    }
    return line.substr(start, line.find_first_of(ends, start) - start);
}

// Without --seed every start plays its own order and sides; the seed in use
// is reported so that any run can be replayed with --seed.
TEST_F(ProgramRun, EachStartHasItsOwnSeedAndReportsIt) {
    const std::string script = write("s.txt", "state\n");
    std::vector<std::string> seeds;
    std::vector<std::string> orders;
    for (int start = 0; start < 2; ++start) {
        const GameRun run = runGame(common() + "--headless --script '" + script + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The seed ends at a comma or closing brace, and the level order at its closing bracket,
        // which is left out of the field.
        seeds.push_back(fieldOf(run.output, "seed", ",}"));
        orders.push_back(fieldOf(run.output, "levelOrder", "]"));
        ASSERT_NE(seeds.back(), "") << run.output;
        ASSERT_NE(orders.back().find('['), std::string::npos) << run.output;
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(orders[0], orders[1]);

    // The reported seed replays the run.
    const std::string seed = seeds[0].substr(seeds[0].find(':') + 1);
    const GameRun replay =
        runGame(common() + "--seed" + seed + " --headless --script '" + script + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(fieldOf(replay.output, "seed", ",}"), seeds[0]);
    EXPECT_EQ(fieldOf(replay.output, "levelOrder", "]"), orders[0]);
}

TEST_F(ProgramRun, BadCommandLinesAndScriptsExitWithTwo) {
    // The second script line gives wait no argument, which must be reported with that line number.
    const std::string bad = write("bad.txt", "state\nwait\n");
    struct Case {
        std::string arguments;
        const char* mentions;
    };
    const Case cases[] = {
        {"--frobnicate", "unknown option \"--frobnicate\""},
        {"--size 480by640", "--size wants WIDTHxHEIGHT"},
        {"--script '" + bad + "'", "line 2: wait takes 1 argument(s)"},
        {"--script '" + (folder / "missing.txt").string() + "'", "cannot read the script"},
    };
    for (const Case& c : cases) {
        const GameRun run = runGame(common() + c.arguments);
        // Unknown options, bad values, bad script lines and unreadable scripts all end with exit
        // code 2.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST_F(ProgramRun, AShotThatCannotBeWrittenNamesTheLine) {
    // The folder does not exist, so writing the shot fails on the script's second line.
    const std::string script = write("s.txt", "state\nshot /nonexistent/folder/x.png\nstate\n");
    const GameRun run = runGame(common() + "--headless --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("line 2: cannot write the shot"), std::string::npos) << run.output;
    // Nothing after the failing line ran.
    EXPECT_EQ(run.output.find("{\"screen\"", run.output.find('\n') + 1), std::string::npos);
}

// Without texts there is nothing to show, so the game does not start; it
// says why and fails, so that a player or a launcher can tell.
TEST_F(ProgramRun, WithoutALanguageModuleTheGameSaysWhyAndFails) {
    std::filesystem::create_directories(folder / "empty");
    std::filesystem::create_directories(folder / "damaged");
    // One data folder has no language module, and the other has a file of that name that is not a
    // module; both must be refused.
    std::ofstream(folder / "damaged" / "tandrel.exe.0409.mui") << "not a module";
    const std::string script = write("s.txt", "state\nshot " + (folder / "x.png").string() + "\n");
    for (const char* dataDir : {"empty", "damaged"}) {
        SCOPED_TRACE(dataDir);
        const GameRun run = runGame(common() + "--data-dir '" + (folder / dataDir).string() +
                                    "' --headless --script '" + script + "'");
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find("tandrel.exe.0409.mui"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("{\"screen\""), std::string::npos) << run.output;
        // The shot file is never written, so the script did not run in either case.
        EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
    }
}

// A settings folder that cannot be made (here: below a plain file) costs the
// single-copy lock and saving, not the game; the player is told once.
TEST_F(ProgramRun, WithoutASettingsFolderTheGamePlaysAndSaysNothingIsKept) {
    std::ofstream(folder / "file") << "x";
    // A path below a plain file cannot be created as a directory.
    const std::string config = (folder / "file" / "config").string();
    const std::string script = write("s.txt", "state\nstate\n");
    const GameRun run =
        runGame("--config-dir '" + config + "' --headless --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto warning = run.output.find(config);
    ASSERT_NE(warning, std::string::npos) << run.output;
    // Searching again past the first hit finds nothing, so the path is named only once.
    EXPECT_EQ(run.output.find(config, warning + 1), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not be kept"), std::string::npos) << run.output;
    const auto firstState = run.output.find("{\"screen\"");
    ASSERT_NE(firstState, std::string::npos) << run.output;
    // A second state line shows the script ran on to its end.
    EXPECT_NE(run.output.find("{\"screen\"", firstState + 1), std::string::npos) << run.output;
}

TEST_F(ProgramRun, AStartRemovesWhatKilledSavesLeft) {
    std::filesystem::create_directories(folder / "config");
    // A leftover temporary save file, like the one a save cut short would leave.
    std::ofstream(folder / "config" / ".user.reg.tmp-4242-0") << "half a save";
    const GameRun run = runGame(common() + "--headless --script '" + write("s.txt", "") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "config" / ".user.reg.tmp-4242-0"));
    // The lock file shows the start went on to take the single-copy lock in the same folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "config" / "tandrel.lock"));
}

TEST_F(ProgramRun, HelpAndVersion) {
    const GameRun help = runGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const GameRun version = runGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The version output must begin with the program name followed by a space.
    EXPECT_EQ(version.output.rfind("tandrel ", 0), 0u);
}

}  // namespace
