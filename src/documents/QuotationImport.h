#pragma once
#include "platform/runtime/Variant.h"

#include <QString>
#include <optional>

// The rules a quotation import applies to the prospect and quotation rows it
// reads: which line of business the prospect's quotation is for, which fields
// hold the chosen offer's price and values, and how the gross premium splits.
namespace vorna::documents::quotation {

struct LineOfBusiness {
    QString code, name;
};

// A vehicle (any value, an empty text too) makes it a car quotation; without
// one, the property's occupation, compared exactly, names the multi-risk line.
// Nothing for any other occupation or none.
std::optional<LineOfBusiness> lineOfProspect(const Variant& vehicle, const Variant& occupation);

// The offer 1, 2 or 3 that the chosen-offer text names, compared as text with
// its blanks kept; 0 for any other text.
int offerNumber(const QString& chosen);

// The price field of offer 1 to 3 for a plan of `count` instalments (PRECO,
// the offer, the plan); empty when no plan has that count.
QString priceField(int offer, double count);

// The field of value 1 to 13 of offer 1 to 3 (VALOR, the value, the offer;
// value 2 is spelt VALRO).
QString offerValueField(int value, int offer);

// The gross premium as net premium plus IOF, at the one fixed rate of 7.38 %
// of the net premium; both 0 for a gross premium of 0.
struct PremiumSplit {
    double net = 0.0, iof = 0.0;
};
PremiumSplit splitGrossPremium(double gross);

}  // namespace vorna::documents::quotation
