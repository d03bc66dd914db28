#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the built game with arguments (already quoted for the shell).
GameRun runGame(const std::string& arguments) {
    const std::string command =
        std::string(TANDREL_PROGRAM_DIR) + "/tandrel " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) / "tandrel-run" / info->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }
    std::string common() const { return "--config-dir '" + (folder / "config").string() + "' "; }

    std::filesystem::path folder;
};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {big(16), big(20)};
}

TEST_F(ProgramRun, AScriptWaitsTapsShootsAndReportsState) {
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
    const auto second = run.output.find('\n') + 1;
    ASSERT_NE(second, 0u) << run.output;
    const std::string first = run.output.substr(0, second - 1);
    const std::string last = run.output.substr(second);
    for (const std::string& line : {first, last}) {
        EXPECT_EQ(line.rfind("{\"screen\": 0, \"game\": {", 0), 0u) << line;
        EXPECT_NE(line.find("\"tutorial\""), std::string::npos) << line;
    }
    EXPECT_TRUE(
        first.ends_with("\"layout\": {\"placeholder\": true, \"client\": [0, 0, 480, 640]}}"))
        << first;
    EXPECT_TRUE(
        last.ends_with("\"layout\": {\"placeholder\": true, \"client\": [0, 0, 300, 200]}}\n"))
        << last;
    EXPECT_EQ(pngSize(shot), std::make_pair(480, 640));
}

TEST_F(ProgramRun, BadCommandLinesAndScriptsExitWithTwo) {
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
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST_F(ProgramRun, AShotThatCannotBeWrittenNamesTheLine) {
    const std::string script = write("s.txt", "state\nshot /nonexistent/folder/x.png\nstate\n");
    const GameRun run = runGame(common() + "--headless --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("line 2: cannot write the shot"), std::string::npos) << run.output;
    // Nothing after the failing line ran.
    EXPECT_EQ(run.output.find("{\"screen\"", run.output.find('\n') + 1), std::string::npos);
}

TEST_F(ProgramRun, WithoutALanguageModuleTheGameEndsSilently) {
    std::filesystem::create_directories(folder / "empty");
    const std::string script = write("s.txt", "state\nshot " + (folder / "x.png").string() + "\n");
    const GameRun run = runGame(common() + "--data-dir '" + (folder / "empty").string() +
                                "' --headless --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST_F(ProgramRun, HelpAndVersion) {
    const GameRun help = runGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const GameRun version = runGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("tandrel ", 0), 0u);
}

}  // namespace
