#pragma once

// The statistics of the start-up benchmarks on every platform: a program
// started in turn with its floor, many times over.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The ratios of the pairs, each start of the program against the floor's
// started right after it, so that a slow moment of the machine weighs on
// both.
template <typename T>
std::vector<double> PairRatios(const std::vector<T>& program, const std::vector<T>& floor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i)
        ratios.push_back(static_cast<double>(program[i]) / static_cast<double>(floor[i]));
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

// The pairs' median ratio with its 95 % confidence interval (from the
// ranks of the sorted ratios, whatever their distribution), their
// interquartile range and their extremes, and whether the goal is met:
// only where the middle half of the pairs is within it, since a range
// reaching past it is the machine's noise and proves nothing either way.
inline std::string RatioAndSpread(const std::vector<double>& ratios, double goal)
{
    const std::size_t n = ratios.size();
    const double half_width = 0.98 * std::sqrt(static_cast<double>(n));  // 1.96 * sqrt(n) / 2
    const auto rank = [&](double at) {
        return ratios[static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(n - 1)))];
    };
    const double median_low = rank(std::floor(static_cast<double>(n) / 2 - half_width));
    const double median_high = rank(std::ceil(static_cast<double>(n) / 2 + half_width));
    const double low = ratios[n / 4];
    const double high = ratios[std::min((3 * n) / 4, n - 1)];
    const char* verdict = high <= goal ? "within the goal"
                          : low > goal ? "above the goal"
                                       : "spread wider than the goal, not claimed";
    char text[240];
    std::snprintf(text, sizeof text,
                  "pair ratio median %.3f (95%% interval %.3f-%.3f), interquartile %.3f-%.3f, "
                  "range %.3f-%.3f (goal <= %.2f: %s)",
                  ratios[n / 2], median_low, median_high, low, high, ratios.front(), ratios.back(),
                  goal, verdict);
    return text;
}

}  // namespace bench
