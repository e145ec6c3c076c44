/*
 * Tests BuildProductionSummary, which empties TMPETI once and writes one row per client with
 * documents in force. Each row sums those documents' premium, commission and pass-on amounts and
 * counts them. A null premium in force stops the run with a box, and ClientProduction refuses to
 * count past the 16-bit limit. The last test runs both batch jobs through the main menu's own
 * members instead of the fixture's tables.
 */
#include "BatchTablesFixture.h"
#include "common/WindowRefs.h"
#include "menu_batch/ProductionSummary.h"
#include "shell/Form2.h"

namespace vorna::test {
namespace {

// One TMPETI row as read back, with the label table's columns holding the summary's amounts and
// count.
struct SummaryRow {
    long code;
    QString name;
    Variant producer, premium, commission, passOn, branch, count, ok;
};

class ProductionSummaryTest : public BatchTablesFixture {
protected:
    void document(int client, const char* status, Variant premium, const char* type = "A")
    {
        // Each document's commission is 10 and its pass-on 1.25, so a client's totals are those
        // times its count.
        addDocument({{"CODCLIENTE", client},
                     {"VIGENTE", status},
                     {"TIPO", type},
                     {"PREMIOLIQ", premium},
                     {"VCOMISSAO", 10.0},
                     {"VREPASSE", 1.25}});
    }
    std::vector<SummaryRow> rows()
    {
        return readRows<SummaryRow>(QStringLiteral("TMPETI"), [](const db::Recordset& rs) {
            return SummaryRow{rs.field("CODIGO").toLong(),
                              rs.field("NOME").toString(),
                              rs.field("PROD1"),
                              rs.field("PREMIO"),
                              rs.field("COMITOT"),
                              rs.field("COMIREC"),
                              rs.field("PARCELAS"),
                              rs.field("CIA"),
                              rs.field("OK")};
        });
    }
};

TEST_F(ProductionSummaryTest, OneRowPerClientWithDocumentsInForce)
{
    addRow(QStringLiteral("TMPETI"), {{"CODIGO", 555}, {"OK", "S"}});
    const int two = addClient({{"NOME", "DOIS"}, {"PRODUTOR", 7}, {"FILIAL", 1}});
    const int endorsement = addClient({{"NOME", "ENDOSSO"}, {"FILIAL", 2}});
    const int outOfForce = addClient({{"NOME", "FORA"}});
    addClient({{"NOME", "NADA"}});
    document(two, "V", 100.0);
    document(two, "V", 50.5);
    document(two, "E", 999.0);
    document(endorsement, "V", 10.0, "E");
    document(outOfForce, "N", Variant::null());  // an empty amount out of force is passed over

    auto t = tables();
    menu_batch::BuildProductionSummary(t);

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(clearings_, 1);
    const auto r = rows();
    // DOIS gets a row from its two V documents, and its E-status one is skipped. ENDOSSO's type E
    // document in force still counts. FORA has only an N document and NADA none.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].code, two);
    EXPECT_EQ(r[0].name, "DOIS");
    EXPECT_EQ(r[0].producer.toLong(), 7);
    // 100.0 + 50.5 = 150.5, the commission is 2 × 10 = 20 and the pass-on is 2 × 1.25 = 2.5.
    EXPECT_DOUBLE_EQ(r[0].premium.toDouble(), 150.5);
    EXPECT_DOUBLE_EQ(r[0].commission.toDouble(), 20);
    EXPECT_DOUBLE_EQ(r[0].passOn.toDouble(), 2.5);
    EXPECT_EQ(r[0].branch.toLong(), 1);
    EXPECT_EQ(r[0].count.toLong(), 2);
    // OK is null, so the old row's S did not carry over after the single clearing.
    EXPECT_TRUE(r[0].ok.isNull());
    EXPECT_EQ(r[1].code, endorsement);
    EXPECT_EQ(r[1].branch.toLong(), 2);
    EXPECT_EQ(r[1].count.toLong(), 1);
}

TEST_F(ProductionSummaryTest, AnEmptyAmountInForceStopsTheRunWithTheBoxAndKeepsTheRowsBefore)
{
    const int first = addClient({{"NOME", "A"}});
    const int broken = addClient({{"NOME", "B"}});
    document(first, "V", 1.0);
    // The null premium is in force, so it stops the run after the first client's row was written.
    document(broken, "V", Variant::null());
    dialogs.expectOk();
    auto t = tables();
    menu_batch::BuildProductionSummary(t);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("CLIENTE: %1").arg(broken)));
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, first);
}

TEST(ClientProductionSums, TheCountStopsAtItsLimit)
{
    menu_batch::ClientProduction p;
    // 32767 is the largest int16 value: one more document in force would exceed it, so add throws,
    // while a document with status R is not counted and passes.
    p.documents = 32767;
    EXPECT_THROW(p.add("V", 1.0, 1.0, 1.0), EngineError);
    EXPECT_NO_THROW(p.add("R", 1.0, 1.0, 1.0));
}

}  // namespace
}  // namespace vorna::test

namespace vorna::test {
namespace {

// Through the main menu: its own emptying of the label table and its recordsets.
TEST_F(ProductionSummaryTest, TheMainMenuRunsItOnItsOwnTables)
{
    addRow(QStringLiteral("TMPETI"), {{"CODIGO", 555}, {"OK", "S"}});
    const int client = addClient({{"NOME", "A"}, {"FILIAL", 1}});
    document(client, "V", 3.0);
    // The cast reaches the Form2 members behind the windows::Form2 reference.
    auto& menu = static_cast<shell::Form2&>(windows::Form2());
    menu.BuildProductionSummary();
    EXPECT_EQ(labelCodes(), (std::vector<long>{client}));

    dialogs.expectOk().expectOk(QStringLiteral("TAREFA ENCERRADA!"));
    menu.SetClientMailingFlags();
    // The mailing job then replaced the summary row with its own code 0 row and the client in
    // force.
    EXPECT_EQ(labelCodes(), (std::vector<long>{0, client}));
    EXPECT_EQ(clientField(client, "MALAS").toString(), "A");
}

}  // namespace
}  // namespace vorna::test
