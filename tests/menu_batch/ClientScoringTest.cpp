/*
 * Tests the client scoring: each score rule at its bounds, ScoreCounts accumulating one client's
 * documents, the whole ScoreClients run over the recordsets BatchTablesFixture lends, and the
 * ClaimsByClient view. The fixture's document helper writes one DOCUMENTOS row with the fields
 * scoring reads: line, type, status, instalments, commission, payment letter and policy number.
 * The scores helper reads SCO1 to SCO10 back as text. Each run test adds its rows before calling
 * tables(), because the recordsets are opened there and must see those rows.
 */
#include "BatchTablesFixture.h"
#include "menu_batch/ClientScoring.h"

namespace vorna::test {
namespace {

using namespace menu_batch;

TEST(ClientScoreRules, EachBound)
{
    struct Case {
        int (*rule)(double);
        double measure;
        int score;
    };
    // Each measure sits on a bound or just past it. Instalments up to 5 score 4, above 5 up to 8
    // score 7, above 8 score 12. Commission up to 10 scores 10, up to 20 scores 15, above that 20.
    const Case cases[] = {
        {instalmentScore, 1, 4},   {instalmentScore, 5, 4},      {instalmentScore, 5.01, 7},
        {instalmentScore, 6.5, 7}, {instalmentScore, 8, 7},      {instalmentScore, 8.5, 12},
        {commissionScore, 0, 10},  {commissionScore, 10, 10},    {commissionScore, 10.01, 15},
        {commissionScore, 20, 15}, {commissionScore, 20.01, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.measure), c.score) << c.measure;
    // Ages up to 26 (negatives included) score 26, 27 to 36 score 35, 37 to 60 score 45, and above
    // 60 score 60.
    const std::pair<int, int> ages[] = {{-3, 26}, {0, 26},  {26, 26}, {27, 35}, {36, 35},
                                        {37, 45}, {60, 45}, {61, 60}, {90, 60}};
    for (auto [age, score] : ages)
        EXPECT_EQ(ageScore(age), score) << age;
    // policyScore gives 37 whenever its second argument is nonzero. Otherwise it gives 0 for none,
    // 13 for one and 23 for two or more.
    EXPECT_EQ(policyScore(0, 0), 0);
    EXPECT_EQ(policyScore(1, 0), 13);
    EXPECT_EQ(policyScore(2, 0), 23);
    EXPECT_EQ(policyScore(3, 0), 23);
    EXPECT_EQ(policyScore(1, 1), 37);
    EXPECT_EQ(policyScore(0, 1), 37);
    // paymentScore gives 2 only when its second argument exceeds the first. Equal, smaller or both
    // zero give 1.
    EXPECT_EQ(paymentScore(0, 0), 1);
    EXPECT_EQ(paymentScore(2, 1), 1);
    EXPECT_EQ(paymentScore(1, 1), 1);
    EXPECT_EQ(paymentScore(1, 2), 2);
    // 45 is the difference of the years. The 31 December birthday has not come by 1 January, so
    // counting completed years would give 44. A Null birth date gives 0.
    EXPECT_EQ(ageInYears(Variant::date(QDate(1980, 12, 31)), QDate(2025, 1, 1)), 45);
    EXPECT_EQ(ageInYears(Variant::null(), QDate(2025, 1, 1)), 0);
}

TEST(ClientScoreRules, DocumentCounts)
{
    ScoreCounts c;
    c.add(311, "A", "V", Variant::integer(12), "S", 10.0);            // vehicle policy in force
    c.add(312, "A", "N", Variant::integer(1), "N", 20.0);             // not in force: averages only
    c.add(931, "E", "V", Variant::integer(4), "C", 30.0);             // endorsement
    c.add(Variant::null(), "A", "V", Variant::integer(4), "D", 0.0);  // no line: neither count
    // Every call counts as a document, and the sums take all four: instalments 12 + 1 + 4 + 4 =
    // 21, commission 10 + 20 + 30 + 0 = 60.
    EXPECT_EQ(c.documents, 4);
    // Only the line-311 row of type A with status V is a vehicle policy. The N row, the
    // endorsement and the row without a line count as no policy.
    EXPECT_EQ(c.vehiclePolicies, 1);
    EXPECT_EQ(c.otherPolicies, 0);
    // Payment S counts as carnet. C and D are the two debit-or-cheque documents, and N counts in
    // neither.
    EXPECT_EQ(c.carnet, 1);
    EXPECT_EQ(c.debitOrCheque, 2);
    EXPECT_DOUBLE_EQ(c.instalmentSum, 21);
    EXPECT_DOUBLE_EQ(c.commissionSum, 60);
    // A Null instalment count, 40000 instalments or a Null commission throws EngineError.
    EXPECT_THROW(c.add(931, "A", "V", Variant::null(), "S", 1.0), EngineError);
    EXPECT_THROW(c.add(931, "A", "V", 40000, "S", 1.0), EngineError);
    EXPECT_THROW(c.add(931, "A", "V", 1, "S", Variant::null()), EngineError);
    // The refused calls changed nothing, so the checks come before any count is touched.
    EXPECT_EQ(c.documents, 4);
}

class ClientScoringTest : public BatchTablesFixture {
protected:
    int document(int client, int line, const char* type, const char* status, Variant instalments, Variant commission,
                 const char* payment = "S", const char* policy = nullptr)
    {
        return addDocument({{"CODCLIENTE", client},
                            {"RAMO", line},
                            {"TIPO", type},
                            {"VIGENTE", status},
                            {"PARCELAS", instalments},
                            {"PCOMISSAO", commission},
                            {"CARNET", payment},
                            {"APOLICE", policy ? Variant(policy) : Variant::null()}});
    }
    // Read as text, so a "0" written by the run can be told from a field left empty.
    std::vector<QString> scores(int client)
    {
        std::vector<QString> out;
        for (int i = 1; i <= 10; ++i)
            out.push_back(clientField(client, QStringLiteral("SCO%1").arg(i).toUtf8().constData()).toString());
        return out;
    }
    using S = std::vector<QString>;
};

TEST_F(ClientScoringTest, EveryClientGetsItsScoresThenTheEndMessage)
{
    // Stale SCO1 and SCO10 values show that the run rewrites every score of a client to 0, even
    // for a client with no documents.
    const int none = addClient({{"NOME", "SEM DOCUMENTOS"}, {"SCO1", "7"}, {"SCO10", "1"}});
    const int driver = addClient({{"NOME", "MOTORISTA"}, {"ANIV", Variant::date(QDate(1990, 5, 5))}, {"SCO1", "7"}});
    const int mixed = addClient({{"NOME", "VARIOS RAMOS"}, {"ANIV", Variant::date(QDate(1950, 1, 1))}});
    // The spaced " AP-9 " matches the claim's "ap-9" once case and outer spaces are ignored, so
    // the driver gets the claim score.
    document(driver, 311, "A", "V", 12, 10.0, "S", " AP-9 ");
    // For the driver: instalments (12 + 1) / 2 = 6.5 score 7, and commission (10 + 10) / 2 = 10
    // scores 10. Born 1990, aged 36 by the fixture's 2026 clock, the age scores 35.
    document(driver, 312, "A", "V", 1, 10.0, "N");
    // For mixed: three documents average 5 instalments (score 4) and 20 commission (score 15). The
    // line-931 policy in force gives SCO5 37, and the age 2026 − 1950 = 76 scores 60.
    document(mixed, 311, "A", "V", 5, 20.0, "N");
    document(mixed, 931, "A", "V", 5, 20.0, "C");
    document(mixed, 311, "A", "N", 5, 20.0, "S");
    addRow(QStringLiteral("SINISTRO"), {{"PROCESSO", 77}, {"APOLICE", "ap-9"}});

    // The run closes with this single message, shown in a box with an empty title.
    dialogs.expectOk(QStringLiteral("TAREFA ENCERRADA!"));
    auto t = tables();
    ScoreClients(t);

    EXPECT_EQ(dialogs.boxes.back().title, QString());
    EXPECT_EQ(scores(none), (S{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Two vehicle policies, 6.5 instalments, carnet 1 against debit 1, 10%, 36 years, a claim.
    EXPECT_EQ(scores(driver), (S{"0", "0", "0", "0", "23", "7", "1", "10", "35", "1"}));
    // Another line, 5 instalments, more debit, 20%, 76 years, no claim.
    EXPECT_EQ(scores(mixed), (S{"0", "0", "0", "0", "37", "4", "2", "15", "60", "2"}));
}

// A document that stops the run: the failure box names the client, the clients
// before it have their scores, it and those after keep theirs.
TEST_F(ClientScoringTest, AnEmptyCommissionStopsTheRunAtThatClient)
{
    // SCO5 is 13 for broken and after, so it shows whether the run wrote their scores.
    const int first = addClient({{"NOME", "A"}});
    const int broken = addClient({{"NOME", "B"}, {"SCO5", "13"}});
    const int after = addClient({{"NOME", "C"}, {"SCO5", "13"}});
    document(first, 931, "A", "V", 2, 10.0);
    document(broken, 931, "A", "V", 2, 10.0);
    document(broken, 931, "A", "V", 2, 10.0);
    // broken's third document has a Null commission, which ScoreCounts::add refuses with
    // EngineError; the run stops at this client.
    document(broken, 931, "A", "V", 2, Variant::null());
    document(after, 931, "A", "V", 2, 10.0);

    // Only one box is expected: the failure box replaces the end message.
    dialogs.expectOk();
    auto t = tables();
    ScoreClients(t);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("ERRO 94"))) << dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("CLIENTE: %1").arg(broken)));
    // first was scored before the failure and gets 37 from its line-931 policy. broken keeps 13
    // although two of its documents were read, so nothing is written for the failing client.
    EXPECT_EQ(clientField(first, "SCO5").toString(), "37");
    EXPECT_EQ(clientField(broken, "SCO5").toString(), "13");
    EXPECT_EQ(clientField(after, "SCO5").toString(), "13");
}

// The claims view gives a claim to each client holding a document of its policy
// number, once however many such documents the client holds.
TEST_F(ClientScoringTest, ClaimsByClientFollowThePolicyNumber)
{
    const int a = addClient({{"NOME", "A"}});
    const int b = addClient({{"NOME", "B"}});
    const int c = addClient({{"NOME", "C"}});
    // a's two documents both match the claim once case and spaces are ignored, yet a appears once
    // in the view.
    document(a, 931, "A", "V", 1, 1.0, "S", "P-1");
    document(a, 931, "E", "V", 1, 1.0, "S", "p-1 ");
    document(b, 931, "A", "V", 1, 1.0, "S", "P-1");
    // c's empty policy number does not pair with claim 6's empty APOLICE, so empty numbers never
    // match.
    document(c, 931, "A", "V", 1, 1.0, "S", "");
    addRow(QStringLiteral("SINISTRO"), {{"PROCESSO", 5}, {"APOLICE", " P-1"}});
    addRow(QStringLiteral("SINISTRO"), {{"PROCESSO", 6}, {"APOLICE", ""}});

    const auto rows = readRows<std::pair<long, long>>(ClaimsByClient, [](const db::Recordset& rs) {
        return std::pair<long, long>(rs.field("CLIENTE").toLong(), rs.field("PROCESSO").toLong());
    });
    // The expected list puts a before b, so the test relies on the order in which the view returns
    // its rows.
    EXPECT_EQ(rows, (std::vector<std::pair<long, long>>{{a, 5}, {b, 5}}));
}

}  // namespace
}  // namespace vorna::test
