// Working days played from fixed seeds; VORNA_SEQUENCES=N plays N days,
// VORNA_SEQUENCE_SEED=S starts at seed S (alone, it replays that one day), and
// VORNA_SEQUENCE_FAILURES=F stops after F failed days (5 unless told).
#include "RoutineSequence.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

namespace vorna {
namespace {

using test::RoutineSequence;

constexpr int StepsADay = 14;

// Days on which longer runs found the books broken; they stay in every run,
// and play, in it or replayed alone, the steps there were when they broke them.
// 114, 155, 3051: a panel emptied by a show of its document, written undated.
// 1019, 4253: a panel spread for one count, written for another.
// 126, 433, 2251: endorsements whose producers 4 and 5 went unwritten.
// 5951: rows above the count marked paid in advance, dated once a larger
// count took them in (the rule the invariants now hold).
constexpr unsigned DaysThatBrokeTheBooks[] = {114, 126, 155, 433, 1019, 2251, 3051, 4253, 5951};

int fromEnvironment(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : otherwise;
}

TEST_F(RoutineSequence, TheBooksHoldWhateverTheRoutinesRunIn)
{
    const int first = fromEnvironment("VORNA_SEQUENCE_SEED", 1);
    const int days = fromEnvironment("VORNA_SEQUENCES", std::getenv("VORNA_SEQUENCE_SEED") ? 1 : 24);
    const int failuresToStop = fromEnvironment("VORNA_SEQUENCE_FAILURES", 5);
    QElapsedTimer clock;
    clock.start();
    std::vector<unsigned> seeds;
    for (int day = 0; day < days; ++day)
        seeds.push_back(unsigned(first + day));
    if (!std::getenv("VORNA_SEQUENCE_SEED"))
        seeds.insert(seeds.end(), std::begin(DaysThatBrokeTheBooks), std::end(DaysThatBrokeTheBooks));
    int failed = 0, played = 0;
    for (unsigned seed : seeds) {
        if (failed >= failuresToStop)
            break;
        failed += !play(seed, StepsADay,
                        std::find(std::begin(DaysThatBrokeTheBooks), std::end(DaysThatBrokeTheBooks), seed) !=
                            std::end(DaysThatBrokeTheBooks));
        ++played;
    }
    std::cout << played << " sequences, " << stepsPlayed << " steps, " << writesRefused << " writes refused, " << failed
              << " failed, " << clock.elapsed() << " ms\nroutines by outcome:\n";
    for (const auto& [outcome, count] : outcomes)
        std::cout << "  " << count << " " << outcome << "\n";
    // What a routine done must have stored, and what a refused one must not,
    // is checked only where the days came to it; a replayed day need not.
    if (std::getenv("VORNA_SEQUENCE_SEED"))
        return;
    for (const char* outcome :
         {"finish: done", "finish: refused", "archive: done", "deletion: done", "renewal: done", "generator: done",
          "header save after a change elsewhere: refused", "finish after a header save of typed amounts: done",
          "rows settled in advance under a producer paid above",
          "rows written under a producer paid above, paying back"})
        EXPECT_GT(outcomes[outcome], 0) << "no " << outcome << " in " << played
                                        << " days: its checks never ran; play more days";
}

}  // namespace
}  // namespace vorna
