/*
 * Checks that each batch routine of the main menu reaches rows written after the menu loaded.
 * SetUp fixes the clock and adds one client before menu() loads the menu, then opens a second
 * Database on the same file. Rows written through that connection stand for another workstation,
 * while addClient and addDocument write through the fixture's own session. The single test runs
 * the routines in order, each in its own SCOPED_TRACE block, so every block also sees the rows and
 * changes the earlier blocks left. The dialog count at the end sums the boxes expected across all
 * blocks.
 */
#include "Batch1Fixture.h"
#include "menu_batch/ClientTotals.h"

#include <gmock/gmock.h>

namespace vorna::test {
namespace {

using ::testing::Contains;

// The main menu opens its recordsets when it loads, at the login, and keeps
// them. Each batch routine must still walk the tables as they stand when it
// runs: the rows below are entered after the menu loaded, each set just before
// the routine that must reach it, in this session (another recordset of the
// program's connection, as a window has) or at another workstation.
class RowsEnteredSinceTest : public Batch1Fixture {
protected:
    void SetUp() override
    {
        Batch1Fixture::SetUp();
        setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        existing_ = addClient({{"NOME", "ANTES"}, {"TIPOETI", "R"}});
        // The menu loads here, after existing_ is written and before other_ opens, so every row
        // added later in the test is one the menu's recordsets were opened without.
        menu();
        other_ = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
    }
    void TearDown() override
    {
        // The second connection is let go before the fixture's own teardown runs.
        other_ = {};
        Batch1Fixture::TearDown();
    }

    int clientElsewhere(const Fields& fields)
    {
        // Writes through the second connection with FILIAL 1 joined to the given fields, then
        // returns the CODIGO the new row got.
        return addRow(other_, QStringLiteral("CLIENTES"), joined({{"FILIAL", 1}}, fields))
            .field(QStringLiteral("CODIGO"))
            .toLong();
    }
    int documentElsewhere(const Fields& fields)
    {
        // The same for DOCUMENTS: it starts from policyInForce() and returns the PROPOSTA of the
        // new row.
        return addRow(other_, QStringLiteral("DOCUMENTOS"), joined(policyInForce(), fields))
            .field(QStringLiteral("PROPOSTA"))
            .toLong();
    }
    static Fields policyInForce()
    {
        return {{"FILIAL", 1},
                {"TIPO", "A"},
                {"VIGENTE", "V"},
                {"RAMO", 931},
                {"VIGENCIAINICIAL", Variant::date(QDate(2026, 1, 1))},
                {"PARCELAS", 4},
                {"PCOMISSAO", 10.0},
                {"CARNET", "S"},
                {"PREMIOLIQ", 100.0},
                {"VCOMISSAO", 10.0},
                {"VREPASSE", 1.0}};
    }
    // A field as text, "<null>" for a field without value.
    QString clientField(int code, const char* field)
    {
        const Variant v =
            findRow(QStringLiteral("CLIENTES"), QStringLiteral("CODIGO = %1").arg(code)).field(QLatin1String(field));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    std::vector<long> labelCodes()
    {
        std::vector<long> codes;
        for (const Label& l : labels())
            codes.push_back(l.code.toLong());
        return codes;
    }

    int existing_ = 0;
    db::Database other_;
};

TEST_F(RowsEnteredSinceTest, EachBatchRoutineReachesTheRowsEnteredSinceTheMenuLoaded)
{
    shell::Form2& m = menu();
    {
        SCOPED_TRACE("expiry");
        const int old =
            documentElsewhere({{"CODCLIENTE", existing_}, {"VIGENCIAINICIAL", Variant::date(QDate(2020, 1, 1))}});
        // Two boxes are expected here, an OK then a Yes. With the two of the mailing block and the
        // one of scoring they make the 5 counted at the end.
        dialogs.expectOk().expectYes();
        m.ExpireOldDocuments();
        EXPECT_EQ(findRow(QStringLiteral("DOCUMENTOS"), QStringLiteral("PROPOSTA = %1").arg(old))
                      .field(QStringLiteral("VIGENTE"))
                      .toString(),
                  "N");
    }
    {
        SCOPED_TRACE("mailing flags");
        // A client of the login whose only policy came since, and a client entered since with its policy.
        documentElsewhere({{"CODCLIENTE", existing_}});
        // This client and its policy go through the fixture's own session rather than other_,
        // covering rows entered in this session.
        const int added = addClient({{"NOME", "DEPOIS"}, {"MALAS", "I"}});
        addDocument(joined(policyInForce(), {{"CODCLIENTE", added}}));
        dialogs.expectOk().expectOk(QStringLiteral("TAREFA ENCERRADA!"));
        m.SetClientMailingFlags();
        EXPECT_EQ(clientField(existing_, "MALAS"), "A");
        EXPECT_EQ(clientField(added, "MALAS"), "A");
    }
    {
        SCOPED_TRACE("scoring");
        const int vehicle = clientElsewhere({{"NOME", "VEICULO"}});
        documentElsewhere({{"CODCLIENTE", vehicle}, {"RAMO", 311}});
        dialogs.expectOk(QStringLiteral("TAREFA ENCERRADA!"));
        m.ScoreClients();
        EXPECT_EQ(clientField(vehicle, "SCO5"), "13");
        // existing_ now carries the policies added by the expiry and mailing blocks, so this value
        // depends on those blocks running first.
        EXPECT_EQ(clientField(existing_, "SCO5"), "37");
    }
    {
        SCOPED_TRACE("production summary");
        const int added = clientElsewhere({{"NOME", "PRODUCAO"}});
        documentElsewhere({{"CODCLIENTE", added}, {"PREMIOLIQ", 50.0}});
        m.BuildProductionSummary();
        EXPECT_THAT(labelCodes(), Contains(added));
    }
    {
        SCOPED_TRACE("emptying the label table");
        // This row goes into the label table from the other workstation after
        // BuildProductionSummary filled it. ClearLabelTable must remove it as well.
        addRow(other_, QStringLiteral("TMPETI"), {{"CODIGO", 555}, {"NOME", "DE OUTRA ESTACAO"}});
        m.ClearLabelTable();
        EXPECT_TRUE(labels().empty());
    }
    {
        SCOPED_TRACE("labels by mailing status");
        clientElsewhere({{"NOME", "ETIQUETA"}, {"MALAS", "A"}, {"TIPOETI", "R"}});
        state().handOver.CallerCode = Variant(90);
        m.FillLabelsByMailingStatus();
        EXPECT_THAT(labelNames(), Contains(QStringLiteral("ETIQUETA")));
    }
    {
        SCOPED_TRACE("labels from policies in force");
        const int added = clientElsewhere({{"NOME", "APOLICE"}, {"TIPOETI", "R"}});
        documentElsewhere({{"CODCLIENTE", added}});
        m.FillLabelsFromActivePolicies();
        EXPECT_THAT(labelNames(), Contains(QStringLiteral("APOLICE")));
    }
    {
        SCOPED_TRACE("client totals");
        // No CLIENTES row with code 4321 exists. The totals come only from this document, whose
        // 70.0 replaces the 100.0 default premium.
        documentElsewhere({{"CODCLIENTE", 4321}, {"PREMIOLIQ", 70.0}});
        m.TotalsClientCode = 4321;
        m.ComputeClientPolicyTotals();
        EXPECT_EQ(m.PolicyTotals.ClientDocumentCount.toLong(), 1);
        EXPECT_EQ(m.PolicyTotals.ClientInForcePremium.toDouble(), 70.0);
    }
    EXPECT_EQ(dialogs.boxes.size(), 5u);
}

}  // namespace
}  // namespace vorna::test
