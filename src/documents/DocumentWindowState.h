#pragma once
#include "documents/DocumentProgramValues.h"
#include "documents/instalments/InstalmentValues.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vorna::documents {

// The prospect's personal data a quotation import keeps for the client it may
// create: one per prospect field as the prospect row holds them, the CPF twice
// (once as the search key, once as the value to store).
struct ImportedClientValues {
    Variant SearchCpf;
    Variant NOME, PRODUTOR, INDICACAO, PROFISSAO, PESSOA, ANIV, SEXO, CIVIL;
    Variant CPF, RG, EXPEDICAO, EMAIL;
    Variant TEL_RESIDENCIA, TEL_COMERCIAL, TEL_COMERCIAL2, CELULAR2, CELULAR1;
    Variant END_RESIDENCIA, CID_RESIDENCIA, CEP_RESIDENCIA, EST_RESIDENCIA, BAIRRO;
    Variant CNH1, PRIMHAB;
};

// One person named in a vehicle quotation, each as text.
struct ImportedDriver {
    Variant Name, Sex, CivilStatus, Relationship;
};

// The prospect's vehicle, for the vehicle item writer.
struct ImportedVehicleValues {
    Variant ImportedVehicle;
    Variant ImportedVehicleYear;  // the last four characters of the year text
    Variant ImportedVehiclePlate, ImportedVehicleChassis, ImportedVehicleRenavam;
    Variant ImportedPlateEnding;  // the plate's last character
    Variant ImportedBonusClass;
    std::array<ImportedDriver, 4> ImportedDrivers{};
    std::array<Variant, 4> ImportedInspectionDates{};  // "DD/MM/YYYY" texts
};

// Every value a quotation import keeps, all Empty (value 13 0) before one.
// Each import that finds its prospect starts again from Empty, so one
// prospect's values never reach another's client or items; the clearing of the
// window, each show and each save forget the client values only.
struct ImportedProspectValues : ImportedClientValues {
    ImportedVehicleValues Vehicle;
    // The multi-risk item's text, for the multi-risk item writer.
    Variant ImportedRiskLocation;
    // Values 1 to 10 of the chosen offer as stored (index 0 is value 1), Null
    // included; value 13 as a number.
    std::array<Variant, 10> ImportedOfferValues{};
    double ImportedOfferValue13 = 0.0;

    void forgetClientValues() { static_cast<ImportedClientValues&>(*this) = {}; }
};

// The mode "Finaliza Gravação" chooses its writer by, with the PROPOSTA of the
// document it was set for: set and cleared together, so a mode never reaches
// another document shown since.
class DocumentSaveMode {
public:
    // A new document's header just stored (its rows still to write), or the
    // endorsement generator started, which stores its own rows.
    static constexpr int32_t NewDocument = 1;
    // The panel opened for a stored document without rows.
    static constexpr int32_t PanelOpened = 3;

    DocumentSaveMode() = default;
    DocumentSaveMode(int32_t mode, std::optional<int32_t> document) : mode_(mode), document_(document) {}

    // The mode as set, whichever document it was set for.
    int32_t mode() const { return mode_; }
    std::optional<int32_t> document() const { return document_; }
    // The mode for the document numbered `shown`: as set when it was set for
    // that document, else 0 (a stored document's own rows).
    int32_t modeFor(std::optional<int32_t> shown) const { return shown && shown == document_ ? mode_ : 0; }
    void clear() { *this = DocumentSaveMode(); }

private:
    int32_t mode_ = 0;
    std::optional<int32_t> document_;
};

// The percentage columns of the instalment panel as its opener worked them
// out for a user the window masks commission figures from, whose boxes take
// "0" instead (those above the count nothing); the document they are of.
// They belong to that one opening of the panel.
struct MaskedPanelPercentages {
    int32_t document = 0;
    instalments::InstalmentValues::Series<double> commission{}, passOn{};
};

// The document window's own values. They live with the window object, which
// outlives its controls: closing the window keeps them, so each starts at zero
// (or empty) only at the first opening and carries over unless a step resets it.
struct DocumentWindowState {
    DocumentOperation operation;
    CertificateHandOver certificate;
    // Action waiting for the password panel: 1 delete the document, 2 change of
    // commission %, 4 change of producer, 7 change of instalment count. The
    // panel sets it back to 0.
    int16_t PendingPasswordAction = 0;
    // Instalment count of the shown document as shown in Text20; 0 after clearing.
    int32_t LoadedInstalmentCount = 0;
    // Commission already received for the shown document; summed from 0 at each show.
    double ReceivedCommission = 0.0;
    // Document number that bounds the instalment deletion (the number in Text1
    // when a deletion ran).
    int32_t InstalmentDeleteLimit = 0;
    // Branch of the header's client: FILCLIENTE of the shown document or FILIAL
    // of the chosen client; 0 at each load and after clearing.
    int32_t ClientBranch = 0;
    // Text of the policy number box Text2 right after a document was shown.
    Variant ShownPolicyNumber;
    // Producer name of slots 1 to 5 before the current edit (index 0 is slot
    // 1): the name as shown, or what the name list held when it got the focus.
    // Slots 1 to 4 are variants, slot 5 a string.
    std::array<Variant, 4> ProducerNameBeforeEdit{};
    QString ProducerNameBeforeEdit5;
    // Commission % in MaskEdBox6 when that box got the focus; put back on a
    // refused password.
    double PreviousCommissionPercent = 0.0;
    // Which search filled the result grid: 1 client-name search, 2 policies by
    // part of the policy number, 3 documents of any type by part of the policy
    // number; 0 before any search.
    int16_t ResultGridMode = 0;
    // Stage of the list fill, choosing its error message: 1 lines, 2 insurers,
    // 3 producers, 4 attendants.
    int16_t ListFillStage = 0;
    // CODIGO of CIAS for co-insurer slots 1 to 3 (index 0 is slot 1), 0 for an
    // empty slot; set afresh by each show, 0 after clearing.
    std::array<int32_t, 3> CoinsurerCodes{};
    // What the last quotation import kept of its prospect and quotation.
    ImportedProspectValues ImportedProspect;
    // The writer "Finaliza Gravação" is to take, and the document it is for.
    DocumentSaveMode SaveMode;
    // PROPOSTA of the policy an endorsement was prefilled from.
    int32_t PrefillPolicyNumber = 0;
    // The pass-on fraction's divisor, the producers' shares % as the routine
    // that last set it summed them (the header save all five; the panel's
    // opener and the endorsement generator the first three); 1E-08 for 0.
    Variant ProducerShareSum;
    // 1 when the "Repasse Antecipado" date box MaskEdBox59 holds a date after a
    // show, else 0; set afresh by each show.
    int32_t AdvancePassOnFlag = 0;
    // The instalment working values the recalculation and the writers share.
    instalments::InstalmentValues Instalments;
    // Set by an opening of the panel for a user it masks them from, for the
    // new schedule's writer to read instead of the boxes; forgotten when that
    // opening ends: by the next opening, by each clearing (so by each show),
    // by the finish's ending and by the window's unload.
    std::optional<MaskedPanelPercentages> MaskedPercentages;

    // Producer codes as the code boxes of slots 1 to 4 held them when last
    // entered with a code (index 0 is slot 1), unset when none was; slot 5's as
    // a whole number, 0 when none was. Forgotten by each clearing, so a code
    // remembered on one document never waives the password on another.
    std::array<std::optional<QString>, 4> PreviousProducerCode{};
    int32_t PreviousProducerCode5 = 0;
};

}  // namespace vorna::documents
