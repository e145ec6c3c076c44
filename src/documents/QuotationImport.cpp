/*
 * Holds the fixed occupation and plan tables, and computes the line, the offer number, the field
 * names and the premium split that a quotation import applies.
 */
#include "documents/QuotationImport.h"

#include "platform/runtime/Runtime.h"

#include <array>

namespace vorna::documents::quotation {

namespace {

struct OccupationLine {
    const char* occupation;
    const char* code;
    const char* name;
};

// Two occupations map to each code, and each is matched as exact UTF-8 text.
const std::array<OccupationLine, 6> OccupationLines = {{
    {"Residencial", "761", "MULTIRISCO RESIDENCIAL"},
    {"Residencial/Comercial", "761", "MULTIRISCO RESIDENCIAL"},
    {"Cond.Residencial", "763", "CONDOMÍNIO"},
    {"Cond.Comercial", "763", "CONDOMÍNIO"},
    {"Comércio", "762", "MULTIRISCO EMPRESARIAL"},
    {"Indústria", "762", "MULTIRISCO EMPRESARIAL"},
}};

// The instalment count of plans 1 to 7.
const std::array<int, 7> PlanCounts = {1, 2, 4, 6, 7, 8, 10};

}  // namespace

std::optional<LineOfBusiness> lineOfProspect(const Variant& vehicle, const Variant& occupation)
{
    // The vehicle test comes first, so a prospect with both a vehicle and an occupation counts as
    // a car quotation.
    if (!vehicle.isNull())
        return LineOfBusiness{QStringLiteral("311"), QStringLiteral("AUTOMOVEL")};
    if (occupation.isNull())
        return std::nullopt;
    const QString text = rt::CStr(occupation);
    for (const OccupationLine& line : OccupationLines)
        if (text == QString::fromUtf8(line.occupation))
            return LineOfBusiness{QString::fromLatin1(line.code), QString::fromUtf8(line.name)};
    return std::nullopt;
}

int offerNumber(const QString& chosen)
{
    // The text must match exactly, so " 2" with a leading blank gives 0.
    for (int offer = 1; offer <= 3; ++offer)
        if (chosen == QString::number(offer))
            return offer;
    return 0;
}

QString priceField(int offer, double count)
{
    // The count is compared exactly as a double: 6 instalments is plan 4, so offer 2 gives
    // PRECO24, and a count of 3 gives an empty name.
    for (size_t plan = 0; plan < PlanCounts.size(); ++plan)
        if (count == PlanCounts[plan])
            return QStringLiteral("PRECO%1%2").arg(offer).arg(plan + 1);
    return QString();
}

QString offerValueField(int value, int offer)
{
    // Value 2 of offer 3 gives VALRO23, and value 10 of offer 1 gives VALOR101.
    return QStringLiteral("%1%2%3")
        .arg(value == 2 ? QStringLiteral("VALRO") : QStringLiteral("VALOR"))
        .arg(value)
        .arg(offer);
}

PremiumSplit splitGrossPremium(double gross)
{
    if (gross == 0.0)
        return {};
    // A gross premium of 107.38 gives a net premium of 100 and an IOF of 7.38.
    const double net = gross / 1.0738;
    return {net, gross - net};
}

}  // namespace vorna::documents::quotation
