#pragma once
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>

namespace vorna::documents {

// What a quotation import keeps for the single-item writers: the prospect's
// vehicle and location, and the chosen offer's values. Empty (an empty text,
// the number 0) until an import sets them; nothing clears them while the
// window exists, so they keep the last import's values.
struct QuotedItemValues {
    Variant QuotedVehicle, QuotedModelYear, QuotedPlate, QuotedPlateFinal, QuotedChassis, QuotedRenavam,
        QuotedBonusClass;
    QString QuotedLocation;
    // Values 1 to 10 of the chosen offer (index 0 is value 1), Null where the
    // quotation has none.
    std::array<Variant, 10> QuotedOfferValues{};
    double QuotedDeductible = 0.0;
};

}  // namespace vorna::documents
