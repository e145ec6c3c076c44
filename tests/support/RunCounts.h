#pragma once

namespace vorna::test {

// A count of a random run's (rounds, days, failures to stop at) given by a
// variable of the environment: `otherwise` when it is unset or empty.
// Anything but a positive whole number is refused with an
// std::invalid_argument naming the variable: a run that took it as 0 would
// play nothing and pass.
int countFromEnvironment(const char* name, int otherwise);

}  // namespace vorna::test
