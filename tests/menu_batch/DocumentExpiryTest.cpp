/*
 * Checks the rule and the batch routine that change old in-force documents to not-renewed. The
 * rule expiresToNotRenewed is tested on its own with status, start date, line and today's date.
 * The fixture then fills the documents table, scripts the dialog answers and runs
 * ExpireOldDocuments against it. The routine shows the warning first and the yes/no question
 * second, and only a yes lets it update rows.
 */
#include "BatchTablesFixture.h"
#include "menu_batch/DocumentExpiry.h"

namespace vorna::test {
namespace {

using menu_batch::expiresToNotRenewed;

// Both texts are matched exactly against the boxes the routine shows, so any change to the
// routine's wording must be copied here.
const QString Warning = QStringLiteral(
    " Esta operação irá alterar o status de TODOS os documentos com mais de 396 dias de vencimento de VIGENTE "
    "para NÃO-RENOVADO desde que não sejam dos ramos de Tranporte, Saúde, Vida ou Previdência");
const QString Question = QStringLiteral("Você tem certeza que deseja corrigir?");

// Age is counted in days from the start date to today. From 2015-01-01, the date 2016-02-01 is 365
// + 31 = 396 days and stays in force, while 2016-02-02 is 397 days and expires, so only an age
// above 396 qualifies.
TEST(DocumentExpiryRule, AgeStatusAndLine)
{
    const Variant start = Variant::date(QDate(2015, 1, 1));
    struct Case {
        Variant status, start, line;
        QDate today;
        bool expires;
    };
    // Only the exact upper-case status "V" with a start date and a line can expire. Lower-case
    // "v", the other statuses, any null and a start after today all give false.
    const Case cases[] = {
        {"V", start, 931, QDate(2016, 2, 1), false},                             // 396 days
        {"V", start, 931, QDate(2016, 2, 2), true},                              // 397 days
        {"V", Variant::date(QDate(2026, 5, 1)), 931, QDate(2016, 2, 2), false},  // starts later
        {"V", Variant::null(), 931, QDate(2026, 1, 1), false},
        {"V", start, Variant::null(), QDate(2026, 1, 1), false},
        {"v", start, 931, QDate(2026, 1, 1), false},
        {"R", start, 931, QDate(2026, 1, 1), false},
        {"N", start, 931, QDate(2026, 1, 1), false},
        {"E", start, 931, QDate(2026, 1, 1), false},
        {"I", start, 931, QDate(2026, 1, 1), false},
        {Variant::null(), start, 931, QDate(2026, 1, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expiresToNotRenewed(c.status, c.start, c.line, c.today), c.expires)
            << c.status << " " << c.start << " " << c.line << " " << c.today.toString().toStdString();
    // These lines are exempt however old the document is, while the lines in the next loop expire;
    // lines outside both lists are not tested.
    for (int kept : {211, 212, 221, 241, 541, 914, 911, 912, 811, 871, 542})
        EXPECT_FALSE(expiresToNotRenewed("V", start, kept, QDate(2026, 1, 1))) << kept;
    for (int other : {111, 311, 931, 543})
        EXPECT_TRUE(expiresToNotRenewed("V", start, other, QDate(2026, 1, 1))) << other;
}

class DocumentExpiryTest : public BatchTablesFixture {
protected:
    // An invalid QDate stores a null VIGENCIAINICIAL, which is how the noStart row is built; type
    // and branch have defaults so most rows differ only in status, start and line.
    int document(const char* status, QDate start, int line, const char* type = "A", int branch = 1)
    {
        return addDocument({{"TIPO", type},
                            {"VIGENTE", status},
                            {"VIGENCIAINICIAL", start.isValid() ? Variant::date(start) : Variant::null()},
                            {"RAMO", line},
                            {"FILIAL", branch}});
    }
};

TEST_F(DocumentExpiryTest, OldDocumentsInForceBecomeNotRenewedAfterTheWarningAndTheYes)
{
    // With today fixed at 2016-02-02, the 2015-01-01 starts are 397 days old and the 2015-01-02
    // start is 396, one on each side of the limit.
    setNow(QDateTime(QDate(2016, 2, 2), QTime(8, 0)));
    const int old = document("V", QDate(2015, 1, 1), 931);
    // An endorsement of type "E" in branch 3 still expires, so neither TIPO nor FILIAL exempts a
    // document.
    const int endorsement = document("V", QDate(2015, 1, 1), 311, "E", 3);
    const int young = document("V", QDate(2015, 1, 2), 931);
    const int health = document("V", QDate(2014, 1, 1), 541);
    const int renewed = document("R", QDate(2014, 1, 1), 931);
    const int noStart = document("V", QDate(), 931);
    const long auditBefore = rowCount("LOGUI");

    dialogs.expectOk(Warning).expectYes(Question);
    auto t = tables();
    menu_batch::ExpireOldDocuments(t.database, t.documents);

    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].title, "ATENÇÃO");
    EXPECT_EQ(dialogs.boxes[1].buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(documentField(old, "VIGENTE").toString(), "N");
    EXPECT_EQ(documentField(endorsement, "VIGENTE").toString(), "N");
    EXPECT_EQ(documentField(young, "VIGENTE").toString(), "V");
    EXPECT_EQ(documentField(health, "VIGENTE").toString(), "V");
    EXPECT_EQ(documentField(renewed, "VIGENTE").toString(), "R");
    EXPECT_EQ(documentField(noStart, "VIGENTE").toString(), "V");
    // The routine adds no rows to LOGUI.
    EXPECT_EQ(rowCount("LOGUI"), auditBefore);
}

TEST_F(DocumentExpiryTest, NoChangesNothing)
{
    const int old = document("V", QDate(2015, 1, 1), 931);
    // Answering no to the question leaves the old row in force.
    dialogs.expectOk(Warning).expectNo(Question);
    auto t = tables();
    menu_batch::ExpireOldDocuments(t.database, t.documents);
    EXPECT_EQ(documentField(old, "VIGENTE").toString(), "V");
}

// Rows are stored in batches: a refused row stops the run with the
// error and the document, and the rows before it stay changed.
TEST_F(DocumentExpiryTest, ARefusedRowStopsTheRunAndKeepsTheRowsBefore)
{
    std::vector<int> numbers;
    // The 450 rows are inserted in one committed transaction before the refusal is set, so the
    // refusal touches only the routine's own updates.
    auto setup = mainDatabase().transaction();
    for (int i = 0; i < 450; ++i)
        numbers.push_back(document("V", QDate(2020, 1, 1), 931));
    setup.commit();
    refuseUpdatesOf("DOCUMENTOS", "PROPOSTA", numbers[300]);

    // The third OK, scripted without a text, answers the error box for the refused row.
    dialogs.expectOk(Warning).expectYes(Question).expectOk();
    auto t = tables();
    menu_batch::ExpireOldDocuments(t.database, t.documents);

    ASSERT_EQ(dialogs.boxes.size(), 3u);
    // The error names the refused document by its number, shown after "DOCUMENTO: ".
    EXPECT_TRUE(dialogs.boxes[2].text.contains(QStringLiteral("DOCUMENTO: %1").arg(numbers[300])))
        << dialogs.boxes[2].text.toStdString();
    EXPECT_EQ(documentField(numbers[0], "VIGENTE").toString(), "N");
    EXPECT_EQ(documentField(numbers[299], "VIGENTE").toString(), "N");
    // Rows 0 to 299 became "N", while the refused row and every row after it up to 449 kept "V".
    EXPECT_EQ(documentField(numbers[300], "VIGENTE").toString(), "V");
    EXPECT_EQ(documentField(numbers[449], "VIGENTE").toString(), "V");
}

}  // namespace
}  // namespace vorna::test
