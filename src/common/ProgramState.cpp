/*
 * Finds rights by field name and holds the one program-wide state, created at the first call to
 * state().
 */
#include "common/ProgramState.h"

#include <stdexcept>

namespace vorna {

int rightIndex(QStringView field)
{
    // The scan is linear and ignores letter case, so "icc" gives 0 and an unknown name gives -1.
    for (int i = 0; i < RightCount; ++i)
        if (field.compare(QLatin1String(RightFields[size_t(i)]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Variant& Session::right(QStringView field)
{
    const int i = rightIndex(field);
    if (i < 0)
        throw std::invalid_argument("no right named " + field.toString().toStdString());
    return UserRights[size_t(i)];
}

// The const overload reuses the non-const lookup, including its throw.
const Variant& Session::right(QStringView field) const { return const_cast<Session*>(this)->right(field); }

// Only a variant equal to Variant("S") counts as holding the right.
bool Session::hasRight(Right r) const { return right(r) == Variant("S"); }

// Assigning a default-constructed ProgramState returns every group to its initial values.
void ProgramState::reset() { *this = ProgramState(); }

ProgramState& state()
{
    static ProgramState s;
    return s;
}

}  // namespace vorna
