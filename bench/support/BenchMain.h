#pragma once
// The start every benchmark program on the widgets shares.
#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <functional>
#include <map>
#include <string>

namespace vorna::bench {

// The offscreen platform, unless the caller names another.
inline void offscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the registered benchmarks with the application up and one Fixture,
// built after it and reachable through `current` while they run; `ready`
// adds what the run should note beside them, `summary` prints from the
// medians at the end.
template <class Fixture>
int runWithFixture(int argc, char** argv, Fixture*& current, const std::function<void(Fixture&)>& ready,
                   const std::function<void(const std::map<std::string, double>&)>& summary)
{
    offscreenUnlessNamed();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    current = &fixture;
    ready(fixture);
    return runWithMedians(summary);
}

}  // namespace vorna::bench
