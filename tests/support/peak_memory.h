#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

// How much resident memory a piece of work needs at its peak, measured in a
// child process whose peak is reset first, so that nothing the test did
// before hides it.
namespace test_support {

inline long residentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

// The peak resident memory `work` adds, in kilobytes; -1 when it cannot be
// measured (the work crashed, or /proc is missing).
inline long peakMemoryGrowthKilobytes(const std::function<void()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
        const long before = residentKilobytes("VmRSS");
        work();
        const long growth = residentKilobytes("VmHWM") - before;
        const auto written = ::write(channel[1], &growth, sizeof growth);
        ::_exit(written == sizeof growth ? 0 : 1);
    }
    ::close(channel[1]);
    long growth = -1;
    if (child < 0 || ::read(channel[0], &growth, sizeof growth) != sizeof growth) {
        growth = -1;
    }
    ::close(channel[0]);
    int status = 0;
    if (child > 0) {
        ::waitpid(child, &status, 0);
    }
    return growth;
}

}  // namespace test_support
