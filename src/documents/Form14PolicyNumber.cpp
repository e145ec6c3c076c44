/*
 * On leaving the policy-number box, Text2_LostFocus checks a new policy's number against stored
 * policies and, for an endorsement, finds the policy it belongs to and fills the window from it.
 * Both searches run on DOCUMENTOS with its position held by KeepPosition for the whole handler. A
 * found policy sets the operation marker and source document numbers, then CopyPolicyTerms copies
 * the stored terms through putText, which writes to whatever kind of control the name resolves to.
 */
#include "documents/DocumentFields.h"
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/HeaderLookups.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <array>

namespace vorna::documents {

namespace {

const QString DocumentTypePolicy = QStringLiteral("APOLICE");
const QString DocumentTypeEndorsement = QStringLiteral("ENDOSSO");

// Policies of these lines may share a number with another policy.
constexpr std::array<int, 9> LinesWithoutDuplicateCheck = {811, 812, 871, 872, 911, 912, 913, 914, 916};

bool exemptFromDuplicateCheck(const Variant& line)
{
    // A missing or empty line is never exempt, so the duplicate check still applies.
    if (line.isNull() || line.isEmpty())
        return false;
    bool numeric = false;
    // The line is trimmed before parsing, so " 811 " is exempt while "81A" is not a number and is
    // not.
    const int code = rt::Trim(rt::CStr(line)).toInt(&numeric);
    return numeric && std::find(LinesWithoutDuplicateCheck.begin(), LinesWithoutDuplicateCheck.end(), code) !=
                          LinesWithoutDuplicateCheck.end();
}

// Stored policy numbers are compared trimmed; the number given is matched as
// written, letter case aside, whatever characters it holds.
QString policyNumberCriteria(const QString& number)
{
    return QStringLiteral("TRIM(APOLICE) LIKE ") + db::quoted(db::likeLiteral(number));
}

// The policy's terms an endorsement starts from, each copied only when stored.
struct TermCopy {
    const char* field;
    const char* control;
    bool commission;  // "0" for a user who may not see commissions
};
constexpr TermCopy PolicyTerms[] = {
    {"CODCLIENTE", "Text9", false},    {"NOMCLIENTE", "Combo5", false},    {"RAMO", "Text4", false},
    {"NOMRAMO", "Combo3", false},      {"SEGURADORA", "Text7", false},     {"NOMSEGURADORA", "Combo4", false},
    {"PCOMISSAO", "MaskEdBox6", true}, {"PDESCONTO", "MaskEdBox10", true}, {"PROD1", "Text18", false},
    {"PROD2", "Text25", false},        {"PROD3", "Text26", false},         {"PROD4", "Text32", false},
    {"PROD5", "Text33", false},        {"PREP1", "MaskEdBox12", true},     {"PREP2", "MaskEdBox13", true},
    {"PREP3", "MaskEdBox14", true},    {"PREP4", "MaskEdBox75", true},     {"PREP5", "MaskEdBox77", true},
};

void putText(QWidget& window, const char* name, const QString& text)
{
    QWidget& target = control<QWidget>(window, name);
    // Pick lists and masked boxes have their own setText, so each kind is tried before falling
    // back to a plain text box.
    if (auto* list = qobject_cast<ui::PickList*>(&target))
        list->setText(text);
    else if (auto* masked = qobject_cast<ui::MaskEdBox*>(&target))
        masked->setText(text);
    else
        control<ui::TextBox>(window, name).setText(text);
}

}  // namespace

void Form14::Text2_LostFocus()
{
    const QString typed = ui->Text2->text();
    const QString number = rt::Trim(typed);
    const QString type = ui->Combo2->Text();
    // An empty policy number is only an error for an endorsement; a policy may be left without
    // one.
    if (number.isEmpty()) {
        if (type == DocumentTypeEndorsement)
            msg::notFound(QStringLiteral("ENDOSSO SEM APÓLICE"));
        return;
    }
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    KeepPosition keep(documents);
    try {
        // The duplicate check runs only for a policy whose ShownPolicyNumber holds a single space,
        // and it searches with the number untrimmed.
        if (type == DocumentTypePolicy && values_.ShownPolicyNumber == Variant(QStringLiteral(" "))) {
            documents.FindFirst(policyNumberCriteria(typed) + QStringLiteral(" AND TRIM(TIPO) = 'A'"));
            if (!documents.NoMatch() && !exemptFromDuplicateCheck(documents.field(QStringLiteral("RAMO")))) {
                msg::notFound(
                    QStringLiteral(
                        "JÁ EXISTE UM DOCUMENTO COM ESTE NÚMERO DE APÓLICE! O NÚMERO DO DOCUMENTO NO VORNA É: ") +
                    rt::CStr(documents.field(QStringLiteral("PROPOSTA"))));
                // The duplicate number is replaced by a single space, and the return keeps the
                // endorsement lookup from running.
                ui->Text2->setText(QStringLiteral(" "));
                return;
            }
        }
        // Past this point only endorsements go on to load their policy.
        if (type != DocumentTypeEndorsement)
            return;

        // The endorsement lookup uses the trimmed number.
        documents.FindFirst(policyNumberCriteria(number));
        if (documents.NoMatch()) {
            msg::notFound(QStringLiteral("APÓLICE NAO ENCONTRADA"));
            // A missing policy sets a different marker from a found one.
            values_.operation.OperationMarker = Variant(QStringLiteral("5"));
            return;
        }
        // When viewing rules refuse the policy's owner, nothing is copied and the marker is left
        // as it was.
        if (!ViewingRulesAllow(OwnerOfCurrentDocument()))
            return;
        values_.operation.OperationMarker = Variant(QStringLiteral("2"));
        // The box takes the policy number exactly as it is stored.
        ui->Text2->setText(rt::CStr(documents.field(QStringLiteral("APOLICE"))));
        const Variant source = documents.field(QStringLiteral("PROPOSTA"));
        // The policy's PROPOSTA number goes into both stored values and Text15.
        values_.PrefillPolicyNumber = rt::CLng(source);
        ui->Text15->setText(rt::CStr(source));
        values_.operation.SourceDocumentNumber = rt::CLng(source);
        ui->Text23->setText(rt::CStr(documents.field(QStringLiteral("FILIAL"))));
        CopyPolicyTerms();
    } catch (const EngineError&) {
        // A value that cannot be read ends the entry; what was copied stays.
    }
}

// Also formats the end date; the mask is off while the date goes in.
void Form14::CopyPolicyTerms()
{
    const db::Recordset& documents = recordsets_->DOCUMENTOS;
    const Session& session = vorna::state().session;
    const bool commissionsHidden = CommissionsMasked(session);
    for (const TermCopy& term : PolicyTerms) {
        const Variant value = documents.field(QLatin1String(term.field));
        // A null field leaves the control's current text untouched.
        if (value.isNull())
            continue;
        // Commission terms show "0" for a masked user, so a stored PCOMISSAO of 12.5 appears as 0.
        putText(*this, term.control, term.commission && commissionsHidden ? QStringLiteral("0") : rt::CStr(value));
    }
    const Variant end = documents.field(QStringLiteral("VIGENCIAFINAL"));
    if (!end.isNull()) {
        ui->MaskEdBox7->setMask(QString());
        ui->MaskEdBox7->setText(rt::Format(end, QStringLiteral("dd/mm/yyyy")));
        ui->MaskEdBox7->setMask(QStringLiteral("##/##/####"));
    }
}

}  // namespace vorna::documents
