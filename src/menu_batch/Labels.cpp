/*
 * Builds rows of the label table TMPETI from the clients, either by a letter that a caller code
 * selects on one client field or from the clients of policies in force, and empties that table. A
 * caller code maps through selectionOf to a field and a letter, labelCriteria turns them into a
 * LIKE search, and each matching client passes through writeLabel. writeLabel copies the name, the
 * contact and the address that TIPOETI picks. Each run requeries the recordsets it walks before
 * its first find, and every saved row sits between BatchedWrites' beforeWrite and rowWritten.
 */
#include "menu_batch/Labels.h"

#include "common/ProgramState.h"
#include "menu_batch/BatchedWrites.h"
#include "menu_batch/BusyCursor.h"
#include "platform/controls/ControlEvents.h"
#include "platform/database/CriteriaText.h"

#include <cmath>
#include <optional>

namespace vorna::menu_batch {

namespace {

// One selection: the client field searched and the two caller codes it knows, each with the letter
// it searches for.
struct Selection {
    const char* field;
    int firstCode;
    const char* firstLetter;
    int secondCode;
    const char* secondLetter;
};

const Selection& selectionOf(LabelSelection by)
{
    static const Selection mailing{"MALAS", 90, "A", 80, "I"};
    static const Selection person{"PESSOA", 910, "J", 810, "F"};
    static const Selection sex{"SEXO", 710, "F", 720, "M"};
    switch (by) {
    case LabelSelection::MailingStatus: return mailing;
    case LabelSelection::PersonType: return person;
    case LabelSelection::Sex: return sex;
    }
    // Not reached for the three enumerators; it keeps every path returning a reference to a
    // static.
    return mailing;
}

// Where a label's address comes from, by the client's TIPOETI.
struct AddressSource {
    const char* street;
    const char* district;
    const char* city;
    const char* state;
    const char* postcode;
};
const AddressSource Residential{"END-RESIDENCIA", "BAIRRO", "CID-RESIDENCIA", "EST-RESIDENCIA", "CEP-RESIDENCIA"};
const AddressSource Commercial{"END-COMERCIAL", "BAIRROCOM", "CID-COMERCIAL", "EST-COMERCIAL", "CEP-COMERCIAL"};

// Only "R" and "C" choose an address. Any other TIPOETI gives nullptr, and then writeLabel writes
// no row.
const AddressSource* addressFor(const Variant& labelKind)
{
    if (labelKind == Variant("R"))
        return &Residential;
    if (labelKind == Variant("C"))
        return &Commercial;
    return nullptr;
}

enum class WithCode { No, Yes };

// Saves the label of the client the recordset stands on; a client who asked
// for no labels gets none.
void writeLabel(const db::Recordset& client, db::Recordset& labels, WithCode withCode, BatchedWrites& writes)
{
    const AddressSource* from = addressFor(client.field(QStringLiteral("TIPOETI")));
    if (!from)
        return;
    auto copy = [&](const char* to, const char* field) {
        labels.setField(QString::fromLatin1(to), client.field(QString::fromLatin1(field)));
    };
    // beforeWrite comes ahead of AddNew and rowWritten after Update, so each saved row is
    // bracketed by the batch.
    writes.beforeWrite();
    labels.AddNew();
    // CODIGO and PROD1 are filled only in the policy-based run; the selection run writes neither.
    if (withCode == WithCode::Yes)
        copy("CODIGO", "CODIGO");
    copy("NOME", "NOME");
    copy("CONTATO", "CONTATO");
    copy("ENDERECO", from->street);
    copy("BAIRRO", from->district);
    copy("CIDADE", from->city);
    copy("UF", from->state);
    copy("CEP", from->postcode);
    if (withCode == WithCode::Yes)
        copy("PROD1", "PRODUTOR");
    // OK is set to "S" on every row writeLabel adds.
    labels.setField(QStringLiteral("OK"), Variant("S"));
    labels.Update();
    writes.rowWritten();
}

// True for an empty or null variant and for a string with no characters.
bool blank(const Variant& v) { return v.isEmpty() || v.isNull() || (v.isString() && v.stringValue().isEmpty()); }

// "CODIGO = <code>" for a client code held as a whole number; nothing for a
// value that is no client code at all.
std::optional<QString> codeCriteria(const Variant& code)
{
    if (code.isNumeric()) {
        const double n = code.numberValue();
        // A fractional number or one beyond the 32-bit range gives no criteria. For example, 12.0
        // gives "CODIGO = 12", while 12.5 and 3e9 give nothing.
        if (n != std::floor(n) || std::fabs(n) > 2147483647.0)
            return std::nullopt;
        return QStringLiteral("CODIGO = ") + QString::number(static_cast<long long>(n));
    }
    if (code.isString()) {
        // A string counts only when db::wholeNumber accepts it, and the digits it returns go into
        // the criteria as they are.
        if (auto digits = db::wholeNumber(code.stringValue()))
            return QStringLiteral("CODIGO = ") + *digits;
    }
    return std::nullopt;
}

// Finds the client of a code; false when no client has it.
bool findClient(db::Recordset& clients, const Variant& code)
{
    const std::optional<QString> criteria = codeCriteria(code);
    // A code that yields no criteria is treated as a client not found, and no search is made.
    if (!criteria)
        return false;
    clients.FindFirst(*criteria);
    return !clients.NoMatch();
}

const QString PoliciesInForce = QStringLiteral("TIPO = 'A' and VIGENTE = 'V'");

}  // namespace

QString labelLetter(LabelSelection by, const Variant& callerCode)
{
    const Selection& s = selectionOf(by);
    // The code is compared with the selection's two codes. For MailingStatus, 90 gives "A" and 80
    // gives "I", and any other code gives an empty letter.
    if (callerCode == Variant(s.firstCode))
        return QString::fromLatin1(s.firstLetter);
    if (callerCode == Variant(s.secondCode))
        return QString::fromLatin1(s.secondLetter);
    return {};
}

QString labelCriteria(LabelSelection by, const QString& letter)
{
    // The letter passes through likeLiteral and is wrapped in * on both sides before quoting.
    return QString::fromLatin1(selectionOf(by).field) + QStringLiteral(" LIKE ") +
           db::quoted(u'*' + db::likeLiteral(letter) + u'*');
}

void addLabelsBySelection(LabelSelection by, const Variant& callerCode, db::Recordset& clients, db::Recordset& labels)
{
    BusyCursor busy;
    // The criteria is built once and reused by FindFirst and every FindNext.
    const QString criteria = labelCriteria(by, labelLetter(by, callerCode));
    clients.Requery();
    // Opened after the requery, before the first write. An engine error from the walk skips finish
    // and leaves the routine.
    BatchedWrites writes(state().MainDatabase);
    for (clients.FindFirst(criteria); !clients.NoMatch(); clients.FindNext(criteria))
        writeLabel(clients, labels, WithCode::No, writes);
    writes.finish();
}

void FillLabelsFromActivePolicies(db::Recordset& documents, db::Recordset& clients, db::Recordset& labels)
{
    // A table that could not be emptied keeps its rows; the new ones follow them.
    ClearLabelTable(labels);
    BusyCursor busy;
    documents.Requery();
    clients.Requery();
    documents.FindFirst(PoliciesInForce);
    // With no policy in force, the run ends before any writer opens, and the table stays emptied.
    if (documents.NoMatch())
        return;
    BatchedWrites writes(state().MainDatabase);
    // The first policy is handled outside the loop. When its code finds no client, it still gets a
    // row holding only CODIGO 0, which the loop never writes for later policies.
    const Variant firstClient = documents.field(QStringLiteral("CODCLIENTE"));
    if (!blank(firstClient)) {
        if (findClient(clients, firstClient)) {
            writeLabel(clients, labels, WithCode::Yes, writes);
        } else {
            writes.beforeWrite();
            labels.AddNew();
            labels.setField(QStringLiteral("CODIGO"), Variant(0));
            labels.Update();
            writes.rowWritten();
        }
    }
    for (documents.FindNext(PoliciesInForce); !documents.NoMatch(); documents.FindNext(PoliciesInForce)) {
        const Variant client = documents.field(QStringLiteral("CODCLIENTE"));
        // Later policies with a blank code, or a code that finds no client, add nothing.
        if (blank(client) || !findClient(clients, client))
            continue;
        // One row per client, however many policies in force it holds.
        labels.FindFirst(*codeCriteria(client));
        if (labels.NoMatch())
            writeLabel(clients, labels, WithCode::Yes, writes);
    }
    writes.finish();
}

bool ClearLabelTable(db::Recordset& labels)
{
    BusyCursor busy;
    try {
        // The requery and MoveFirst have their own try, so an empty table ends the routine before
        // any writer opens.
        labels.Requery();
        labels.MoveFirst();
    } catch (const EngineError& e) {
        if (e.number() == err::NoCurrentRecord)
            return true;  // nothing to delete
        ui::reportUnexpectedFailure(e);
        return false;
    }
    BatchedWrites writes(state().MainDatabase);
    try {
        while (!labels.EOF()) {
            writes.beforeWrite();
            // Each row is deleted and then the recordset moves on, until MoveNext leaves it at
            // EOF.
            labels.Delete();
            writes.rowWritten();
            labels.MoveNext();
        }
        writes.finish();
    } catch (const EngineError& e) {
        writes.keepSaved();
        ui::reportUnexpectedFailure(e);
        return false;
    }
    return true;
}

}  // namespace vorna::menu_batch
