// Starts the program and its floor in turn, each many times, and prints the
// median time from process start to first painted frame and the median peak
// resident memory, with their ratios and the spread of the ratios of the
// pairs: a ratio is only claimed within its goal where the spread is too.
#include "bench/PairSpread.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Start {
    double milliseconds;
    long peak_kib;
};

long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Start Measure(const std::string& program)
{
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child;
    const long long started = Now();
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[64];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, got);
    close(out[0]);
    int status;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || printed.empty()) {
        std::fprintf(stderr, "%s failed\n", program.c_str());
        std::exit(1);
    }
    return {(std::stoll(printed) - started) / 1e6, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be at least 1\n", argv[0]);
        return 2;
    }
    std::vector<double> times[2];
    std::vector<long> peaks[2];
    Measure(argv[2]);  // warm the file cache for both
    Measure(argv[3]);
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            const Start start = Measure(argv[2 + p]);
            times[p].push_back(start.milliseconds);
            peaks[p].push_back(start.peak_kib);
        }
    }
    const double time[2] = {bench::Median(times[0]), bench::Median(times[1])};
    const long peak[2] = {bench::Median(peaks[0]), bench::Median(peaks[1])};
    std::printf("start-up to first frame (median of %d): window %.1f ms, floor %.1f ms;\n  %s\n", runs,
                time[0], time[1],
                bench::RatioAndSpread(bench::PairRatios(times[0], times[1]), 1.05).c_str());
    std::printf("peak resident memory (median of %d): window %ld KiB, floor %ld KiB;\n  %s\n", runs,
                peak[0], peak[1],
                bench::RatioAndSpread(bench::PairRatios(peaks[0], peaks[1]), 1.03).c_str());
    return 0;
}
