/*
 * Counts one client's documents and totals their net premium and commission, for policies (TIPO
 * "A") and for those in force (VIGENTE "V" too); ComputeClientPolicyTotals finds each document and
 * hands its fields to addDocumentToTotals.
 */
#include "menu_batch/ClientTotals.h"

namespace vorna::menu_batch {

namespace {

// Null or empty reads as 0, so an empty field and a figure never set both add as zero.
double amount(const Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

void add(Variant& figure, double value) { figure = Variant(amount(figure) + value); }
void count(Variant& figure) { figure = Variant(figure.toLong() + 1); }

}  // namespace

void addDocumentToTotals(ClientPolicyTotals& totals, const Variant& type, const Variant& status,
                         const Variant& netPremium, const Variant& commission)
{
    count(totals.ClientDocumentCount);
    if (!(type == Variant("A")))
        return;
    add(totals.ClientPolicyPremium, amount(netPremium));
    add(totals.ClientPolicyCommission, amount(commission));
    if (!(status == Variant("V")))
        return;
    count(totals.ClientInForceCount);
    add(totals.ClientInForcePremium, amount(netPremium));
    totals.ClientInForceCommission += commission.toDouble();
}

void ComputeClientPolicyTotals(int32_t clientCode, db::Recordset& documents, ClientPolicyTotals& totals)
{
    totals = ClientPolicyTotals{Variant(0), Variant(0), Variant(0), Variant(0), Variant(0), 0.0};
    // For code 42 the search is CODCLIENTE = 42; the requery makes documents saved since the last
    // query findable.
    const QString criteria = QStringLiteral("CODCLIENTE = ") + QString::number(clientCode);
    documents.Requery();
    for (documents.FindFirst(criteria); !documents.NoMatch(); documents.FindNext(criteria)) {
        addDocumentToTotals(totals, documents.field(QStringLiteral("TIPO")), documents.field(QStringLiteral("VIGENTE")),
                            documents.field(QStringLiteral("PREMIOLIQ")), documents.field(QStringLiteral("VCOMISSAO")));
    }
}

}  // namespace vorna::menu_batch
