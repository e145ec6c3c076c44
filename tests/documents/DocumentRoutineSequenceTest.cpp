// Working days played from fixed seeds; VORNA_SEQUENCES=N plays N days,
// VORNA_SEQUENCE_SEED=S starts at seed S (alone, it replays that one day), and
// VORNA_SEQUENCE_FAILURES=F stops after F failed days (5 unless told).
#include "RoutineSequence.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <iostream>

namespace vorna {
namespace {

using test::RoutineSequence;

constexpr int StepsADay = 14;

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
    int failed = 0;
    for (int day = 0; day < days && failed < failuresToStop; ++day)
        failed += !play(unsigned(first + day), StepsADay);
    std::cout << days << " sequences, " << stepsPlayed << " steps, " << writesRefused << " writes refused, " << failed
              << " failed, " << clock.elapsed() << " ms\n";
}

}  // namespace
}  // namespace vorna
