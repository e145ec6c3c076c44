// Working days played from fixed seeds; VORNA_SEQUENCES=N plays N days,
// VORNA_SEQUENCE_SEED=S starts at seed S (alone, it replays that one day), and
// VORNA_SEQUENCE_FAILURES=F stops after F failed days (5 unless told). A
// failed day prints the settings that replay it.
#include "RoutineSequence.h"
#include "support/RunCounts.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

namespace vorna {
namespace {

using test::RoutineSequence;

constexpr int StepsADay = 14;

// Days on which longer runs found the books broken. A run given no seed plays
// them after its own days, and VORNA_SEQUENCE_SEED alone replays one: as
// pinned, each plays the steps there were when it broke the books. Within a
// range of days (VORNA_SEQUENCES given) such a seed is a day like any other,
// so that the range plays the days its seeds give.
// 114, 155, 3051: a panel emptied by a show of its document, written undated.
// 1019, 4253: a panel spread for one count, written for another.
// 126, 433, 2251: endorsements whose producers 4 and 5 went unwritten.
// 5951: rows above the count marked paid in advance, dated once a larger
// count took them in (the rule the invariants now hold).
constexpr unsigned DaysThatBrokeTheBooks[] = {114, 126, 155, 433, 1019, 2251, 3051, 4253, 5951};

bool given(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

int fromEnvironment(const char* name, int otherwise) { return given(name) ? std::atoi(std::getenv(name)) : otherwise; }

bool brokeTheBooks(unsigned seed)
{
    return std::find(std::begin(DaysThatBrokeTheBooks), std::end(DaysThatBrokeTheBooks), seed) !=
           std::end(DaysThatBrokeTheBooks);
}

TEST_F(RoutineSequence, TheBooksHoldWhateverTheRoutinesRunIn)
{
    const bool seeded = given("VORNA_SEQUENCE_SEED");
    const bool ranged = given("VORNA_SEQUENCES");
    const int first = fromEnvironment("VORNA_SEQUENCE_SEED", 1);
    const int days = test::countFromEnvironment("VORNA_SEQUENCES", seeded ? 1 : 24);
    const int failuresToStop = test::countFromEnvironment("VORNA_SEQUENCE_FAILURES", 5);
    QElapsedTimer clock;
    clock.start();
    // Each seed, and whether it plays as pinned.
    std::vector<std::pair<unsigned, bool>> seeds;
    for (int day = 0; day < days; ++day)
        seeds.emplace_back(unsigned(first + day), false);
    if (seeded && !ranged)
        seeds.front().second = brokeTheBooks(seeds.front().first);
    if (!seeded)
        for (unsigned seed : DaysThatBrokeTheBooks)
            seeds.emplace_back(seed, true);
    int failed = 0, played = 0;
    for (const auto& [seed, pinned] : seeds) {
        if (failed >= failuresToStop)
            break;
        failed += !play(seed, StepsADay, pinned);
        ++played;
    }
    std::cout << played << " sequences, " << stepsPlayed << " steps, " << writesRefused << " writes refused, " << failed
              << " failed, " << clock.elapsed() << " ms\nroutines by outcome:\n";
    for (const auto& [outcome, count] : outcomes)
        std::cout << "  " << count << " " << outcome << "\n";
    // What a routine done must have stored, and what a refused one must not,
    // is checked only where the days came to it; a replayed day need not.
    if (seeded)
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
