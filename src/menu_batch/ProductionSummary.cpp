/*
 * Writes one summary row per client into the label table. BuildProductionSummary empties the table
 * and walks the clients through walkClients. For each client, it sums the documents in force with
 * ClientProduction and writes the totals. The name, the producer and FILIAL are read from wherever
 * t.clients stands while the callback runs.
 */
#include "menu_batch/ProductionSummary.h"

#include "menu_batch/ClientWalk.h"
#include "platform/runtime/EngineError.h"

#include <limits>

namespace vorna::menu_batch {

void ClientProduction::add(const Variant& status, const Variant& premium, const Variant& commissionValue,
                           const Variant& passOnValue)
{
    if (!(status == Variant("V")))
        return;
    // Checked before any sum changes, so a document that overflows the int16_t count adds nothing,
    // and the count stops at 32767.
    if (documents == std::numeric_limits<int16_t>::max())
        throw EngineError(err::Overflow, QStringLiteral("Overflow"));
    netPremium += premium.toDouble();
    commission += commissionValue.toDouble();
    passOn += passOnValue.toDouble();
    ++documents;
}

void BuildProductionSummary(MenuTables& t)
{
    BusyCursor busy;
    t.clearLabelTable();
    BatchedWrites writes(t.database);
    walkClients(t, writes, {}, [&](const Variant& client) {
        // Only documents in force add anything, so the status term narrows the
        // search to them through the client's index, the others unread; the
        // exact test in add() still decides each one.
        const QString criteria =
            codeCriteria(QStringLiteral("CODCLIENTE"), client) + QStringLiteral(" AND VIGENTE = 'V'");
        ClientProduction sums;
        for (t.documents.FindFirst(criteria); !t.documents.NoMatch(); t.documents.FindNext(criteria))
            sums.add(t.documents.field(QStringLiteral("VIGENTE")), t.documents.field(QStringLiteral("PREMIOLIQ")),
                     t.documents.field(QStringLiteral("VCOMISSAO")), t.documents.field(QStringLiteral("VREPASSE")));
        // A client none of whose found documents were in force gets no row.
        if (sums.documents == 0)
            return;
        writes.beforeWrite();
        t.labels.AddNew();
        // The client value from the walk goes into CODIGO as it is.
        t.labels.setField(QStringLiteral("CODIGO"), client);
        t.labels.setField(QStringLiteral("NOME"), t.clients.field(QStringLiteral("NOME")));
        t.labels.setField(QStringLiteral("PROD1"), t.clients.field(QStringLiteral("PRODUTOR")));
        t.labels.setField(QStringLiteral("PREMIO"), Variant(sums.netPremium));
        t.labels.setField(QStringLiteral("COMITOT"), Variant(sums.commission));
        t.labels.setField(QStringLiteral("COMIREC"), Variant(sums.passOn));
        t.labels.setField(QStringLiteral("PARCELAS"), t.clients.field(QStringLiteral("FILIAL")));
        // The label table's columns are reused for the summary: FILIAL goes to PARCELAS and the
        // document count to CIA.
        t.labels.setField(QStringLiteral("CIA"), Variant::integer(sums.documents));
        t.labels.Update();
        writes.rowWritten();
    });
}

}  // namespace vorna::menu_batch
