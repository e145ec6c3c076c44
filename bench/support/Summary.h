#pragma once
// The tables a bench prints at the end from its medians (milliseconds, by
// benchmark name).
#include <map>
#include <string>
#include <vector>

namespace vorna::bench {

using Medians = std::map<std::string, double>;

// Every median by name, under "medians (ms)", with that many decimals.
void printMedians(const Medians& medians, int decimals);

// A step measured on the window ("<name>_ours") and by hand ("<name>_raw").
struct Step {
    const char* name;
    const char* what;  // its line in the table
    double goal;       // ms the window's side should stay within
};

// A line a step measured on both sides: the two medians, their ratio and
// whether the goal was met (the goal itself named on the line when
// goalOnEachLine, else only in the heading goalHeading).
void printSteps(const Medians& medians, const std::vector<Step>& steps, int whatWidth, const char* goalHeading,
                bool goalOnEachLine);

}  // namespace vorna::bench
