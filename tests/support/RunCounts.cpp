/*
 * Reads a test's positive count from an environment variable, falling back to a default only when
 * the variable is unset or empty, and refuses any other malformed text.
 */
#include "support/RunCounts.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace vorna::test {

int countFromEnvironment(const char* name, int otherwise)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        return otherwise;
    // Digits only: toInt alone would take " 5" and "+5", and atoi "5x".
    bool read = std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(uchar(c)); });
    // Digits that overflow an int also fail: "99999999999" passes the digit check, toInt clears
    // read, and the throw follows; "0" parses but is below 1.
    const int count = read ? value.toInt(&read) : 0;
    if (!read || count < 1)
        throw std::invalid_argument(std::string(name) + "=\"" + value.toStdString() +
                                    "\" is not a positive whole number; leave it unset for the default");
    return count;
}

}  // namespace vorna::test
