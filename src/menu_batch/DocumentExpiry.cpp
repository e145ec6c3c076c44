/*
 * Moves documents that are in force and older than ExpiryAgeDays to not renewed.
 * ExpireOldDocuments shows a warning and asks for confirmation, then requeries the documents
 * recordset and walks the rows that match Walk. expiresToNotRenewed decides each row from its
 * status, its term start and its line of business. Each edit sits between BatchedWrites'
 * beforeWrite and rowWritten, and finish closes a run that completes; an engine error keeps the
 * rows already changed and reports the document number reached.
 */
#include "menu_batch/DocumentExpiry.h"

#include "common/MessageTexts.h"
#include "menu_batch/ClientWalk.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace vorna::menu_batch {

namespace {

// Transport, health, life and pension, in the order they are tested.
constexpr int KeptLines[] = {211, 212, 221, 241, 541, 914, 911, 912, 811, 871, 542};

const QString Warning = QStringLiteral(
    " Esta operação irá alterar o status de TODOS os documentos com mais de 396 dias de vencimento de VIGENTE "
    "para NÃO-RENOVADO desde que não sejam dos ramos de Tranporte, Saúde, Vida ou Previdência");
const QString Confirmation = QStringLiteral("Você tem certeza que deseja corrigir?");

// Every document with a positive number; the status term only narrows the walk
// to the rows the exact test below can change, through its index.
const QString Walk = QStringLiteral("PROPOSTA > 0 AND VIGENTE = 'V'");

}  // namespace

bool expiresToNotRenewed(const Variant& status, const Variant& termStart, const Variant& line, const QDate& today)
{
    if (!(status == Variant("V")))
        return false;
    if (termStart.isNull() || termStart.isEmpty())
        return false;
    // DateDiff counts whole days from the term start to today. A start 396 days back keeps the
    // document and 397 days back expires it.
    if (rt::DateDiff(QStringLiteral("d"), termStart, Variant::date(today)) <= ExpiryAgeDays)
        return false;
    // The line is compared with each of the eleven kept codes, and any match keeps the document.
    for (int kept : KeptLines)
        if (!(line != Variant(kept)))  // a missing line compares neither equal nor unequal
            return false;
    return true;
}

void ExpireOldDocuments(const db::Database& database, db::Recordset& documents)
{
    // The first box offers only Ok, so it only informs; the run goes on only after a Yes in the
    // second box.
    dlg::MsgBox(Warning, dlg::Buttons::Ok, msg::TitleAttention);
    if (dlg::MsgBox(Confirmation, dlg::Buttons::YesNo, msg::TitleAttention) != dlg::Answer::Yes)
        return;

    BusyCursor busy;
    BatchedWrites writes(database);
    // Declared outside the try so the catch can name the last document read. It is still empty
    // when the failure comes before the first row.
    Variant document;
    try {
        documents.Requery();
        documents.FindFirst(Walk);
        while (!documents.NoMatch()) {
            document = documents.field(QStringLiteral("PROPOSTA"));
            if (expiresToNotRenewed(documents.field(QStringLiteral("VIGENTE")),
                                    documents.field(QStringLiteral("VIGENCIAINICIAL")),
                                    documents.field(QStringLiteral("RAMO")), rt::Clock::today())) {
                writes.beforeWrite();
                documents.Edit();
                documents.setField(QStringLiteral("VIGENTE"), Variant("N"));
                documents.Update();
                writes.rowWritten();
            }
            documents.FindNext(Walk);
        }
        writes.finish();
    } catch (const EngineError& e) {
        // The documents updated before the error stay not renewed, and the run stops where it
        // failed.
        writes.keepSaved();
        showRunFailure(e, document.isEmpty() ? QString() : QStringLiteral("DOCUMENTO: ") + document.toString());
    }
}

}  // namespace vorna::menu_batch
