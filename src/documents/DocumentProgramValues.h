#pragma once
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>

namespace vorna::documents {

// What the document on the window is: read by the completion step after a save
// and by the claims buttons. Kept from one opening of the window to the next.
struct DocumentOperation {
    // The document being renewed or altered, or the policy of an endorsement;
    // 0 at each load.
    int32_t SourceDocumentNumber = 0;
    // "1" a new document, anything else an existing one.
    Variant OperationMarker;
    // PROCESSO of the last claim found on the shown policy.
    int32_t ClaimProcessNumber = 0;
};

// Left by "Emissões e Certificados" for the certificates window, which this
// program does not have: the document's first twelve instalments (due date,
// value as text; empty text where none) and its identification.
struct CertificateHandOver {
    std::array<Variant, 12> CertificateDueDates{};
    std::array<Variant, 12> CertificateInstalmentValues{};
    QString CertificateDocumentKind;  // "1" a policy, "2" an endorsement with a policy number
    QString PassedProductLine;
    QString CertificateDocumentNumber;
    QString CertificateOriginalText;
    int32_t CertificateBranch = 0;
};

}  // namespace vorna::documents
