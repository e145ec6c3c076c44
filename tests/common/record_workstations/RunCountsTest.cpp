// The counts the random runs read from the environment.
#include "support/RunCounts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QByteArray>
#include <optional>
#include <stdexcept>

namespace vorna::test {
namespace {

// Sets a variable of the environment (unsets it for none) while it lives.
class EnvironmentVariable {
public:
    // The earlier value is read before set runs. It is nullopt when the variable was unset, so the
    // destructor unsets it again rather than leaving it empty.
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), before_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentVariable() { set(before_); }
    // Copying is deleted so that only one destructor restores the variable.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object. Here it is always a string
    // literal.
    const char* name_;
    std::optional<QByteArray> before_;
};

struct CountCase {
    const char* name;
    std::optional<QByteArray> value;
    // Any negative count marks a case that must throw.
    int counted;  // -1: refused
};

TEST(RunCounts, APositiveWholeNumberCountsAndAnythingElseIsRefusedNamingItsVariable)
{
    // Unset or empty gives the default 6. Only plain positive digits that fit an int count. Zero,
    // a sign, trailing letters, a decimal, a space and 99999999999 are refused, for each variable
    // named.
    const CountCase cases[] = {
        {"VORNA_WORKSTATION_ROUNDS", std::nullopt, 6},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray(""), 6},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("300"), 300},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("1"), 1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("abc"), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("0"), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("-3"), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("12abc"), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("2.5"), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray(" "), -1},
        {"VORNA_WORKSTATION_ROUNDS", QByteArray("99999999999"), -1},
        {"VORNA_SEQUENCES", QByteArray("abc"), -1},
        {"VORNA_SEQUENCES", QByteArray("40"), 40},
        {"VORNA_SEQUENCE_FAILURES", QByteArray("0"), -1},
    };
    for (const CountCase& c : cases) {
        // The trace names the variable and its value, or "<unset>", so a failing case can be told
        // apart.
        SCOPED_TRACE(std::string(c.name) + "=" + (c.value ? c.value->toStdString() : "<unset>"));
        const EnvironmentVariable given(c.name, c.value);
        // A refusal must throw invalid_argument whose message contains the variable's name.
        if (c.counted >= 0)
            EXPECT_EQ(countFromEnvironment(c.name, 6), c.counted);
        else
            EXPECT_THAT([&] { countFromEnvironment(c.name, 6); },
                        ::testing::ThrowsMessage<std::invalid_argument>(::testing::HasSubstr(c.name)));
    }
}

}  // namespace
}  // namespace vorna::test
