/*
 * Prints a bench's closing tables from a map of medians in milliseconds, keyed by benchmark name.
 * printMedians lists each entry in the map's sorted name order. printSteps joins each step's
 * "_ours" and "_raw" medians into one line.
 */
#include "support/Summary.h"

#include <cstdio>

namespace vorna::bench {

void printMedians(const Medians& medians, int decimals)
{
    std::printf("\nmedians (ms)\n");
    for (const auto& [name, ms] : medians)
        std::printf("%-22s %10.*f\n", name.c_str(), decimals, ms);
}

void printSteps(const Medians& medians, const std::vector<Step>& steps, int whatWidth, const char* goalHeading,
                bool goalOnEachLine)
{
    std::printf("\n%-*s %10s %10s %8s  %s\n", whatWidth, "median (ms)", "window", "by hand", "ratio", goalHeading);
    for (const Step& step : steps) {
        const auto ours = medians.find(std::string(step.name) + "_ours");
        const auto raw = medians.find(std::string(step.name) + "_raw");
        // A step lacking either median is left out, so a run filtered to some benchmarks prints
        // only the steps measured on both sides.
        if (ours == medians.end() || raw == medians.end())
            continue;
        // The ratio is ours over raw: 12.0 and 4.0 print 3.0, and a raw median of zero or less
        // prints 0.0. The goal counts as met when ours is at or under it.
        std::printf("%-*s %10.3f %10.3f %8.1f  %s", whatWidth, step.what, ours->second, raw->second,
                    raw->second > 0 ? ours->second / raw->second : 0.0, ours->second <= step.goal ? "met" : "NOT met");
        if (goalOnEachLine)
            std::printf(" (%.0f ms)", step.goal);
        std::printf("\n");
    }
}

}  // namespace vorna::bench
