// Working days played from fixed seeds; VORNA_SEQUENCES=N plays N days (and
// VORNA_SEQUENCE_SEED=S one day from seed S, to replay a reproducer).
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
    const int days = std::getenv("VORNA_SEQUENCE_SEED") ? 1 : fromEnvironment("VORNA_SEQUENCES", 24);
    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    for (int day = 0; day < days && failed < 5; ++day)
        failed += !play(unsigned(first + day), StepsADay);
    std::cout << days << " sequences, " << stepsPlayed << " steps, " << writesRefused << " writes refused, " << failed
              << " failed, " << clock.elapsed() << " ms\n";
}

}  // namespace
}  // namespace vorna
