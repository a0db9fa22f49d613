// bench_win32_startup RUNS PROGRAM FLOOR: starts the program and its floor
// in turn, RUNS times each, and prints the median time from the start of the
// process to its first painted frame and the median peak memory, with the
// spread of the ratios of the pairs: a ratio is only claimed within its goal
// where the spread is too.
// The first painted frame: the process waits for input for the first time,
// which comes only after its first WM_PAINT has been handled.
#include "bench/PairSpread.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds;
    double peak_megabytes;
};

struct Found {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM into)
{
    auto& found = *reinterpret_cast<Found*>(into);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found.process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    found.window = window;
    return FALSE;
}

double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Run Measure(const std::wstring& program)
{
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %ls: %lu\n", program.c_str(), GetLastError());
        std::exit(1);
    }
    WaitForInputIdle(process.hProcess, 30000);
    const double painted = Now();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    Found found{process.dwProcessId};
    EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&found));
    if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {painted - start, static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_win32_startup RUNS PROGRAM FLOOR\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    std::vector<double> times[2], peaks[2];
    Measure(argv[2]);  // the first start loads what both share
    for (int i = 0; i < runs; ++i) {
        for (int which : {i % 2, 1 - i % 2}) {
            const Run run = Measure(argv[2 + which]);
            times[which].push_back(run.milliseconds);
            peaks[which].push_back(run.peak_megabytes);
        }
    }
    std::printf(
        "windows start-up to first paint (median of %d): window %.1f ms, floor %.1f ms;\n  %s\n", runs,
        bench::Median(times[0]), bench::Median(times[1]),
        bench::RatioAndSpread(bench::PairRatios(times[0], times[1]), 1.05).c_str());
    std::printf("windows peak working set (median of %d): window %.2f MiB, floor %.2f MiB;\n  %s\n",
                runs, bench::Median(peaks[0]), bench::Median(peaks[1]),
                bench::RatioAndSpread(bench::PairRatios(peaks[0], peaks[1]), 1.03).c_str());
    return 0;
}
