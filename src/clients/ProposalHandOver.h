#pragma once
#include "platform/runtime/Variant.h"

namespace vorna::clients {

// What the client window's proposal printing takes from the document window's
// "Emissões e Certificados".
struct ProposalHandOver {
    // The document's line of business as its line-of-business box held it;
    // the printing compares it as a number. Empty until the document window sets it.
    Variant EmissionLineOfBusiness;
};

// The client window's, kept with its window object from one opening to the
// next; the window object is created when missing, its controls are not loaded.
ProposalHandOver& proposalHandOver();

}  // namespace vorna::clients
