#pragma once
#include "documents/instalments/InstalmentValues.h"

#include <QString>
#include <array>

namespace vorna::documents::instalments {

// The columns of a stored PARCELAS row that a writer rewrites, each held as a
// T: what a row holds (StoredInstalment), what a writer puts in it
// (writtenColumns).
template <class T>
struct InstalmentColumns {
    T DV1;                                            // due date
    T DP1;                                            // commission received on; Null when not received
    T DR1;                                            // pass-on paid on; Null when not paid
    T VV1;                                            // commission expected
    T VP1;                                            // commission received
    T VR1;                                            // pass-on paid, all producers
    std::array<T, InstalmentValues::kProducers> P{};  // P1 to P5, the producers' codes
    std::array<T, InstalmentValues::kProducers> R{};  // R1 to R5, their pass-ons
    T VALOR;                                          // instalment premium
};

// visit(column name, its value in each of `rows`...) for every column, in the
// order a writer writes them: the one list of them, which the writer writes,
// the rows a panel loaded are read on, and rows are compared on.
template <class Visit, class... Rows>
void forEachColumn(Visit&& visit, Rows&... rows)
{
    visit(QStringLiteral("DV1"), rows.DV1...);
    visit(QStringLiteral("DP1"), rows.DP1...);
    visit(QStringLiteral("DR1"), rows.DR1...);
    visit(QStringLiteral("VV1"), rows.VV1...);
    visit(QStringLiteral("VP1"), rows.VP1...);
    visit(QStringLiteral("VR1"), rows.VR1...);
    for (int j = 0; j < InstalmentValues::kProducers; ++j)
        visit(QStringLiteral("P%1").arg(j + 1), rows.P[size_t(j)]...);
    for (int j = 0; j < InstalmentValues::kProducers; ++j)
        visit(QStringLiteral("R%1").arg(j + 1), rows.R[size_t(j)]...);
    visit(QStringLiteral("VALOR"), rows.VALOR...);
}

}  // namespace vorna::documents::instalments
