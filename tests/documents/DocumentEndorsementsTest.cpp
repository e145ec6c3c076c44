/*
 * Tests the window's command that, once its checks pass and the user answers Yes, writes eleven
 * endorsement documents from the shown policy, each with twelve instalment rows. The fixture
 * stores a policy with policy(), shows it under a payment form with showWith(), and clicks the
 * command with run(), which also expects the closing message that names the first and last new
 * numbers. The dialog helper has to be primed with every expected box before a click, and
 * verifyAllTaken checks that each one was used. The cases cover the order of refusals, numbering,
 * the split of commission and pass-on, producer shares, due dates, reuse of numbers, overflow, bad
 * boxes, incomplete columns, locks and rows the engine refuses. Each failing case checks that no
 * document or instalment row was written and that Text1 still shows the policy.
 */
#include "DocumentEntryFixture.h"

#include "support/Interact.h"
#include "support/SecondWorkstation.h"

#include <map>

namespace vorna {
namespace {

// The confirmation is asked only after every refusal check has passed: in the refusal test, a No
// to it is the one case with saveMode 1 and no other box.
const QString Question = QStringLiteral("Você tem certeza que deseja criar endossos sequenciais para este documento?");

// One PARCELAS row as read back: PROPOSTA, NUMERO, the due date DV1, the commission VV1, the
// pass-on VR1, producer amount R1, VCA and P1, kept as Variants so that tests can check for null.
struct Instalment {
    int document, number;
    Variant due, commission, passOn, r1, vca, p1;
};

// Works one window (form()) over a database that starts without rows; each test adds its own
// documents and instalment rows before open().
class DocumentEndorsements : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first. The endorsements are then expected in branch 1 (FILIAL
        // 1), apart from a row that a test places in branch 2.
        DocumentEntryFixture::SetUp();
        state().settings.BranchNumber = 1;
    }
    // A policy of client 5, line 311 and insurer 1, commission 12 % of 120.
    int policy(const Variant& start, const test::Fields& more = {})
    {
        // The policy number is "P-1" and the end date falls one year after the start. The two
        // producers' amounts 20 + 10 add up to the pass-on of 30, and their shares 10 + 5 give the
        // 15 % that the spread columns hold. The count is 3.
        test::Fields fields = test::joined(storedHeaderFields("P-1"), {{"VIGENCIAINICIAL", start},
                                                                       {"VIGENCIAFINAL", rt::DateAdd("yyyy", 1, start)},
                                                                       {"PCOMISSAO", 12},
                                                                       {"VCOMISSAO", 120},
                                                                       {"PREP1", 10},
                                                                       {"PREP2", 5},
                                                                       {"PREP3", 0},
                                                                       {"VREP1", 20},
                                                                       {"VREP2", 10},
                                                                       {"VREPASSE", 30},
                                                                       {"PARCELAS", 3},
                                                                       {"PROD1", 7},
                                                                       {"CUSTO", 50}});
        // Extra fields go after the defaults. The tests count on them taking the place of a
        // default of the same name, for example policy B's VCOMISSAO 200 and PARCELAS 4, which its
        // sums and empty rows bear out.
        for (const auto& f : more)
            fields.push_back(f);
        // Returns the stored PROPOSTA; given {"PROPOSTA", 100} it returns 100, as the reuse test
        // asserts.
        return addDocument(fields);
    }
    // The form is set after show(), because showing a document empties the payment form.
    void showWith(int number, const QString& form)
    {
        show(number);
        list("Combo7")->setText(form);
    }
    // The run answered Yes; its closing message expected.
    void run(int first)
    {
        // Yes comes first and then the closing box. For first 501 that box reads from 501 to 511,
        // so eleven consecutive numbers.
        dialogs.expectYes(Question);
        dialogs.expectOk(
            QStringLiteral("Endossos Sequenciais Cadastrados do Código: %1 ao Código: %2 ").arg(first).arg(first + 10));
        Form14Access::Command3D28_Click(form());
        // Fails if either of the two boxes was not raised, so every run() also checks that the
        // series was completed.
        dialogs.verifyAllTaken();
    }
    std::vector<Instalment> instalments()
    {
        // Reads every PARCELAS row in table order; callers filter by document number themselves.
        return readRows<Instalment>(QStringLiteral("PARCELAS"), [](const db::Recordset& rs) {
            return Instalment{rt::CLng(rs.field("PROPOSTA")),
                              rt::CLng(rs.field("NUMERO")),
                              rs.field("DV1"),
                              rs.field("VV1"),
                              rs.field("VR1"),
                              rs.field("R1"),
                              rs.field("VCA"),
                              rs.field("P1")};
        });
    }
};

TEST_F(DocumentEndorsements, RefusalsComeInOrderAndWriteNothing)
{
    // A policy and an endorsement (TIPO "E") with the same dates; the endorsement is the source
    // that one case refuses.
    const int number = policy(rt::DateSerial(2024, 1, 31));
    const int endorsement = policy(rt::DateSerial(2024, 1, 31), {{"TIPO", "E"}});
    open();
    struct Case {
        const char* what;
        QString level;
        bool icd;
        int shown;
        const char* emptied;  // a box emptied after the show
        QString box;          // the refusal; empty: none
        bool answerNo;
        int saveMode;
    } cases[] = {
        {"third level", level::Minimum, true, number, nullptr, msg::OnlyConsultation, false, 0},
        {"header check first", level::Total, false, number, "Combo5", "NOME DE CLIENTE NÃO PREENCHIDO!", false, 0},
        {"no ICD", level::Total, false, number, nullptr, msg::NoAccessToModule, false, 0},
        {"no number", level::Total, true, number, "Text1", "", false, 1},
        {"an endorsement", level::Total, true, endorsement, nullptr,
         "NÃO SE GERAM ENDOSSOS SEQUENCIAIS A PARTIR DE ENDOSSO, SÓ A PARTIR DE APÓLICES", false, 1},
        {"no policy number", level::Total, true, number, "Text2", "NÃO SE GERAM ENDOSSOS SEQUENCIAIS SEM UMA APÓLICE",
         false, 1},
        {"answered No", level::Total, true, number, nullptr, "", true, 1},
    };
    // Each case logs in with full rights to show the document and empty a box, then logs in again
    // with the case's level and rights, so that only the click runs under the restricted login.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn(level::Total, everyRight());
        show(c.shown);
        if (c.emptied)
            setBox(c.emptied, "");
        std::vector<Right> rights = everyRight();
        if (!c.icd)
            std::erase(rights, Right::ICD);
        logIn(c.level, rights);
        // SaveMode and the dialogs are cleared so that the checks after the click see this click
        // alone. The first three refusals leave the mode at 0, while the later ones, and the No,
        // come after it is set to 1.
        values().SaveMode.clear();
        dialogs.clear();
        if (!c.box.isEmpty())
            dialogs.expectOk(c.box);
        if (c.answerNo)
            dialogs.expectNo(Question);
        Form14Access::Command3D28_Click(form());
        dialogs.verifyAllTaken();
        // For example, "answered No" expects exactly one box, the question itself, and "no number"
        // expects none at all.
        EXPECT_EQ(dialogs.boxes.size(), (c.box.isEmpty() ? 0u : 1u) + (c.answerNo ? 1u : 0u));
        EXPECT_EQ(values().SaveMode.mode(), c.saveMode);
        // Whatever the refusal, the two documents stay and no instalment row appears.
        EXPECT_EQ(rowCount("DOCUMENTOS"), 2);
        EXPECT_EQ(rowCount("PARCELAS"), 0);
    }
}

TEST_F(DocumentEndorsements, ElevenRowsNumberedAboveTheWholeTableWithMonthsChained)
{
    struct Case {
        const char* what;
        Variant start;
        std::vector<QDate> months;  // endorsements 1, 2, 6, 7 and 11
    } cases[] = {
        {"a shortened month end stays shortened",
         rt::DateSerial(2024, 1, 31),
         {QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 7, 29), QDate(2024, 8, 29), QDate(2024, 12, 29)}},
        {"across the year end",
         rt::DateSerial(2024, 6, 15),
         {QDate(2024, 7, 15), QDate(2024, 8, 15), QDate(2024, 12, 15), QDate(2025, 1, 15), QDate(2025, 5, 15)}},
    };
    std::vector<int> numbers;
    for (const Case& c : cases)
        numbers.push_back(policy(c.start));
    // Another branch holds the highest number; the run numbers above it.
    addRow("DOCUMENTOS", {{"PROPOSTA", 500}, {"FILIAL", 2}, {"TIPO", "A"}, {"VIGENTE", "V"}});
    open();
    // Each case runs on its own policy, and the second series follows the first at 512.
    int first = 501;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        showWith(numbers[i], "ANTECIPADA");
        // The payment form is ANTECIPADA with Check3 ticked; after the run Text1 is left empty.
        check("Check3")->setValue(ui::CheckBox::Checked);
        run(first);
        EXPECT_TRUE(test::text(box("Text1")).isEmpty());
        // Indices into months: months[j] belongs to endorsement picked[j].
        const int picked[] = {1, 2, 6, 7, 11};
        for (int k = 1; k <= 11; ++k) {
            const int number = first + k - 1;
            SCOPED_TRACE(k);
            // Every endorsement copies the policy number, is in branch 1 and carries
            // COMISSIONAMENTO 1 and its own sequence number 1 to 11 in ENDOSSO.
            EXPECT_EQ(stored(number, "TIPO"), Variant("E"));
            EXPECT_EQ(rt::CLng(stored(number, "ENDOSSO")), k);
            EXPECT_EQ(rt::CLng(stored(number, "FILIAL")), 1);
            EXPECT_EQ(stored(number, "APOLICE"), Variant("P-1"));
            EXPECT_EQ(rt::CLng(stored(number, "COMISSIONAMENTO")), 1);
            // CARNET and PRODUCAO are stored only on the first endorsement, and its CARNET is "S".
            EXPECT_EQ(stored(number, "CARNET").isNull(), k != 1);
            EXPECT_EQ(stored(number, "PRODUCAO").isNull(), k != 1);
            // The end date stays the policy's own for every endorsement, whatever its start.
            EXPECT_EQ(rt::CDate(stored(number, "VIGENCIAFINAL")), rt::CDate(rt::DateAdd("yyyy", 1, c.start)));
            for (size_t j = 0; j < std::size(picked); ++j) {
                if (picked[j] != k)
                    continue;
                const Variant start = stored(number, "VIGENCIAINICIAL");
                // Starts chain month by month from the previous endorsement. From 31/01/2024 the
                // first falls on 29/02, and later ones keep day 29 (29/03, 29/07 ...) rather than
                // going back to day 31.
                EXPECT_EQ(rt::CDate(start), rt::DateSerial(c.months[j].year(), c.months[j].month(), c.months[j].day()));
                // The production year follows each start, so in the second case it moves to 2025
                // from endorsement 7.
                EXPECT_EQ(rt::CLng(stored(number, "ANOPRODUCAO")), c.months[j].year());
            }
        }
        EXPECT_EQ(stored(first, "CARNET"), Variant("S"));
        first += 11;
    }
    // Three documents plus two series of 11, and each endorsement has twelve instalment rows
    // whatever the count.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 3 + 22);
    EXPECT_EQ(rowCount("PARCELAS"), 22 * 12);
    // The policies' own rows as they were.
    EXPECT_EQ(stored(numbers[0], "VIGENTE"), Variant("V"));
}

TEST_F(DocumentEndorsements, TheSplitFollowsThePaymentFormAndTheCount)
{
    // The policy starts on 10/03/2024, with commission 12 % worth 120, pass-on shares 10 + 5 and a
    // count of 3.
    const int number = policy(rt::DateSerial(2024, 3, 10));
    open();
    struct Case {
        const char* what;
        QString form;
        // commission and pass-on of rows 1, 2 and 4, VV1 of row 1
        QString c1, c2, c4, p1, p2, p4;
        double vv1, vv2;
    } cases[] = {
        {"spread over a count of 3", "PARCELADA", "4", "4", "0", "5", "5", "0", 40, 40},
        {"in advance", "ANTECIPADA", "12", "0", "0", "15", "0", "0", 120, 0},
    };
    // The policy is the only document, so the first series starts right after it and the second 11
    // later.
    int first = number + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showWith(number, c.form);
        run(first);
        // PARCELADA divides 12 % by the count of 3, giving 4 on rows 1 to 3 and 0 on row 4, and
        // divides 15 % into 5 each; VV1 is 120 / 3 = 40. ANTECIPADA puts 12, 15 and all 120 on row
        // 1.
        EXPECT_EQ(masked("MaskEdBox32")->Text(), c.c1);
        EXPECT_EQ(masked("MaskEdBox33")->Text(), c.c2);
        EXPECT_EQ(masked("MaskEdBox35")->Text(), c.c4);
        EXPECT_EQ(masked("MaskEdBox55")->Text(), c.p1);
        EXPECT_EQ(masked("MaskEdBox54")->Text(), c.p2);
        EXPECT_EQ(masked("MaskEdBox52")->Text(), c.p4);
        std::vector<Instalment> rows;
        for (const Instalment& r : instalments())
            if (r.document == first + 3)  // endorsement 4
                rows.push_back(r);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_DOUBLE_EQ(rt::CDbl(rows[0].commission), c.vv1);
        EXPECT_DOUBLE_EQ(rt::CDbl(rows[1].commission), c.vv2);
        EXPECT_DOUBLE_EQ(rt::CDbl(rows[3].commission), 0);
        // Row 1 falls due on endorsement 4's start, 10/03 plus four months, which is 10/07/2024.
        // Row 4 lies beyond the count of 3, so it has no due date.
        EXPECT_EQ(rt::CDate(rows[0].due), rt::DateSerial(2024, 7, 10));
        EXPECT_TRUE(rows[3].due.isNull());
        // VCA is stored on row 1 only. The producer code 7 in P1 appears even on row 6, beyond the
        // count.
        EXPECT_DOUBLE_EQ(rt::CDbl(rows[0].vca), 10);
        EXPECT_TRUE(rows[1].vca.isNull());
        EXPECT_EQ(rt::CStr(rows[5].p1), "7");
        first += 11;
    }
}

TEST_F(DocumentEndorsements, EachPolicySplitsByItsOwnColumnsUnderTheThirtyDayForms)
{
    // A: spread over 3 instalments, 12 % worth 120, producers 30 and 15 on
    // shares 10 and 5. B: over 4, 10 % worth 200, producers 40, 20 and 10 on
    // shares 8, 4 and 2.
    const int a = policy(rt::DateSerial(2024, 3, 10), {{"VREP1", 30}, {"VREP2", 15}, {"VREPASSE", 45}});
    const int b = policy(rt::DateSerial(2024, 5, 20), {{"APOLICE", "P-2"},
                                                       {"PARCELAS", 4},
                                                       {"PCOMISSAO", 10},
                                                       {"VCOMISSAO", 200},
                                                       {"PREP1", 8},
                                                       {"PREP2", 4},
                                                       {"PREP3", 2},
                                                       {"VREP1", 40},
                                                       {"VREP2", 20},
                                                       {"VREP3", 10},
                                                       {"VREPASSE", 70}});
    struct Case {
        QString form;
        bool afterAnotherPolicy;  // else on a window whose columns were never filled
    };
    for (const Case& c : {Case{"PARCELADA + 30dd", true}, Case{"ANTECIPADA + 30dd", true},
                          Case{"PARCELADA + 30dd", false}, Case{"ANTECIPADA + 30dd", false}}) {
        SCOPED_TRACE(c.form.toStdString() + (c.afterAnotherPolicy ? ", after policy A" : ", columns never filled"));
        // Each case starts from a fresh window, reopening it if an earlier case left it loaded.
        if (form().isLoaded())
            reopen();
        else
            open();
        // Running A first fills the window's columns with A's split, so B's run must not take it
        // over.
        if (c.afterAnotherPolicy) {
            showWith(a, "PARCELADA");
            // expectOk() with no text accepts A's closing box whatever it says.
            dialogs.expectYes(Question).expectOk();
            Form14Access::Command3D28_Click(form());
        }
        // The rows stored so far; B's endorsements come after them.
        int last = 0;
        for (const Instalment& r : instalments())
            last = std::max(last, r.document);
        showWith(b, c.form);
        dialogs.expectYes(Question).expectOk();
        Form14Access::Command3D28_Click(form());
        dialogs.verifyAllTaken();

        struct Sums {
            double vv1 = 0, vr1 = 0;
            std::array<double, 3> r{};
        };
        std::map<int, Sums> sums;
        // Only rows of documents numbered above every earlier row, which are B's eleven
        // endorsements.
        const QString criteria = QStringLiteral("PROPOSTA > %1").arg(last);
        for (db::Recordset rs = findRow("PARCELAS", criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            // A null amount counts as 0.
            const auto d = [&](const QString& f) { return rs.field(f).isNull() ? 0.0 : rt::CDbl(rs.field(f)); };
            Sums& s = sums[rt::CLng(rs.field("PROPOSTA"))];
            s.vv1 += d("VV1");
            s.vr1 += d("VR1");
            for (int j = 0; j < 3; ++j)
                s.r[j] += d(QStringLiteral("R%1").arg(j + 1));
            // B has a count of 4, so rows 5 to 12 carry no commission, pass-on or producer amount
            // under either thirty-day form.
            if (rt::CLng(rs.field("NUMERO")) > 4) {
                EXPECT_EQ(d("VV1") + d("VR1") + d("R1") + d("R2") + d("R3"), 0);
            }
        }
        ASSERT_EQ(sums.size(), 11u);
        for (const auto& [document, s] : sums) {
            SCOPED_TRACE(document);
            // Whatever the form and whatever the window showed before, the rows of each
            // endorsement add up to B's own totals: 200 commission, 70 pass-on, and 40, 20 and 10
            // for producers 1 to 3.
            EXPECT_NEAR(s.vv1, 200, 1e-9);
            EXPECT_NEAR(s.vr1, 70, 1e-9);
            EXPECT_NEAR(s.r[0], 40, 1e-9);
            EXPECT_NEAR(s.r[1], 20, 1e-9);
            EXPECT_NEAR(s.r[2], 10, 1e-9);
        }
    }
}

TEST_F(DocumentEndorsements, ProducersFourAndFiveAreOwedTheirShareOnEveryRow)
{
    // Producers 1, 2, 4 and 5 share a pass-on of 48; policy B has no fifth.
    const test::Fields fourth = {{"PROD4", 8}, {"PREP4", 4}, {"VREP4", 12}};
    // A's pass-on 48 is 20 + 10 + 12 + 6, and B's 42 is the same without the fifth producer's 6.
    const int a = policy(rt::DateSerial(2024, 3, 10),
                         test::joined(fourth, {{"PROD5", 9}, {"PREP5", 2}, {"VREP5", 6}, {"VREPASSE", 48}}));
    const int b = policy(rt::DateSerial(2024, 3, 10), test::joined(fourth, {{"APOLICE", "P-2"}, {"VREPASSE", 42}}));
    open();
    struct Case {
        const char* what;
        int shown;
        QString form;
        int rowsShared;  // the rows that split the amounts evenly; the others carry none
        bool fifth;
        bool fifthBlanked = false;  // the fifth producer's boxes left blank after the show
    } cases[] = {
        {"spread, five producers", a, "PARCELADA", 3, true},
        {"in advance, five producers", a, "ANTECIPADA", 1, true},
        {"spread, no fifth producer", b, "PARCELADA", 3, false},
        // A blank optional box reads 0 wherever the run reads it.
        {"spread, the fifth producer's boxes blank", b, "PARCELADA", 3, false, true},
    };
    // Null reads as 0 and as an empty text, so a missing fifth producer compares like a zero one.
    const auto number = [](const Variant& v) { return v.isNull() ? 0.0 : rt::CDbl(v); };
    const auto text = [](const Variant& v) { return v.isNull() ? QString() : rt::CStr(v); };
    // b is the last document stored, so the first series starts right after it.
    int first = b + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showWith(c.shown, c.form);
        if (c.fifthBlanked) {
            // The fifth producer's boxes on the window are emptied after the show.
            setBox("MaskEdBox77", "");
            setBox("MaskEdBox82", "");
        }
        run(first);
        for (int e = first; e <= first + 10; ++e) {
            SCOPED_TRACE(e);
            // Each endorsement copies producer 4's code, share and amount. PROD5 is stored only
            // when the policy has a fifth producer.
            EXPECT_EQ(rt::CLng(stored(e, "PROD4")), 8);
            EXPECT_DOUBLE_EQ(rt::CDbl(stored(e, "PREP4")), 4);
            EXPECT_DOUBLE_EQ(rt::CDbl(stored(e, "VREP4")), 12);
            // The window shows a missing fifth producer's amounts as 0.
            EXPECT_DOUBLE_EQ(number(stored(e, "PREP5")), c.fifth ? 2 : 0);
            EXPECT_DOUBLE_EQ(number(stored(e, "VREP5")), c.fifth ? 6 : 0);
            EXPECT_EQ(stored(e, "PROD5").isNull(), !c.fifth);
        }
        // Only the rows of this case's eleven endorsements.
        const QString criteria = QStringLiteral("PROPOSTA >= %1 AND PROPOSTA <= %2").arg(first).arg(first + 10);
        int rows = 0;
        for (db::Recordset rs = findRow("PARCELAS", criteria); !rs.NoMatch(); rs.FindNext(criteria), ++rows) {
            const int k = rt::CLng(rs.field("NUMERO"));
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(rt::CLng(rs.field("PROPOSTA"))).arg(k).toStdString());
            // Under PARCELADA with a count of 3, rows 1 to 3 each take a third. For A that is VR1
            // 16, R4 4 and R5 2. ANTECIPADA puts everything on row 1, and rows beyond these carry
            // 0.
            const double share = k <= c.rowsShared ? 1.0 / c.rowsShared : 0;
            double producers = 0;
            for (int j = 1; j <= 5; ++j)
                producers += number(rs.field(QStringLiteral("R%1").arg(j)));
            // The rounded producer amounts have to add up to the row's pass-on within half a cent.
            EXPECT_NEAR(number(rs.field("VR1")), producers, 0.005);
            EXPECT_NEAR(number(rs.field("VR1")), share * (c.fifth ? 48 : 42), 1e-9);
            EXPECT_NEAR(number(rs.field("R4")), share * 12, 1e-9);
            EXPECT_NEAR(number(rs.field("R5")), share * (c.fifth ? 6 : 0), 1e-9);
            // The codes of producers 4 and 5 are on every row, including those with no amounts.
            EXPECT_EQ(text(rs.field("P4")), "8");
            EXPECT_EQ(text(rs.field("P5")), c.fifth ? "9" : "");
        }
        EXPECT_EQ(rows, 11 * 12);
        first += 11;
    }
}

TEST_F(DocumentEndorsements, EachEndorsementFallsDueMonthlyFromItsOwnStart)
{
    // Another policy finished first in the same window, its three rows due on
    // 10/03, 10/04 and 10/05/2024.
    const int finished = policy(rt::DateSerial(2024, 3, 10), {{"APOLICE", "P-0"}});
    const int number = policy(rt::DateSerial(2024, 6, 15));
    open();
    // The other policy is completed first in the same window: its instalments are recalculated and
    // stored with Command3D17, and the item question is answered No. This leaves that policy's
    // dates behind in the window.
    showWith(finished, "PARCELADA");
    form().RecalculateInstalments();
    dialogs.expectNo(QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?"));
    test::click(button("Command3D17"));
    dialogs.verifyAllTaken();
    std::vector<QDate> finishedDue;
    for (const Instalment& r : instalments())
        if (r.document == finished && !r.due.isNull())
            finishedDue.push_back(rt::CDate(r.due).dateTimeValue().date());
    // The assert makes sure the window really held other due dates before the run.
    ASSERT_EQ(finishedDue, (std::vector<QDate>{QDate(2024, 3, 10), QDate(2024, 4, 10), QDate(2024, 5, 10)}));

    showWith(number, "PARCELADA");
    run(number + 1);
    std::map<int, std::vector<Instalment>> rows;
    for (const Instalment& r : instalments())
        if (r.document > number)
            rows[r.document].push_back(r);
    // The policy is the highest number, so every row above it belongs to the eleven new
    // endorsements.
    ASSERT_EQ(rows.size(), 11u);
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const std::vector<Instalment>& own = rows[number + k];
        ASSERT_EQ(own.size(), 12u);
        // Row 1 on the endorsement's start, each of the count's rows a month on.
        for (int r = 1; r <= 3; ++r) {
            // Endorsement k, row r falls due k + r - 1 months after 15/06/2024. For k = 2, r = 3
            // that is 15/10/2024, so none of the other policy's dates carry over.
            const QDate due = QDate(2024, 6, 15).addMonths(k + r - 1);
            EXPECT_EQ(rt::CDate(own[r - 1].due), rt::DateSerial(due.year(), due.month(), due.day())) << "row " << r;
        }
        // Only rows within the count of 3 get a due date.
        for (int r = 4; r <= 12; ++r)
            EXPECT_TRUE(own[r - 1].due.isNull()) << "row " << r;
    }
}

TEST_F(DocumentEndorsements, NoEndorsementTakesANumberADocumentEverHeld)
{
    const int number = policy(rt::DateSerial(2024, 6, 15), {{"PROPOSTA", 100}});
    ASSERT_EQ(number, 100);
    // 101 archived with its vehicle, which the archiving leaves, and rows
    // it removes (one after another document's rows); 102 deleted elsewhere,
    // its rows left behind.
    addDocument({{"PROPOSTA", 101}, {"RAMO", 311}, {"APOLICE", "P-2"}});
    addDocument({{"PROPOSTA", 102}});
    addRow("AUTOMOVEL", {{"PROPOSTA", 101}, {"ITEM", 1}, {"FILIAL", 1}});
    // A bare instalment row with only its document, number and branch.
    const auto instalmentRow = [this](int document, int k) {
        addRow("PARCELAS", {{"PROPOSTA", document}, {"NUMERO", k}, {"FILIAL", 1}});
    };
    instalmentRow(101, 1);
    instalmentRow(101, 2);
    for (int k = 1; k <= 12; ++k)
        instalmentRow(102, k);
    // 101's third row comes after 102's twelve rows, so the archiving has to remove rows that are
    // not next to each other.
    instalmentRow(101, 3);
    open();
    // Command3D11 archives the shown document after a Yes, which removes document 101 from
    // DOCUMENTOS.
    show(101);
    dialogs.expectYes(
        QStringLiteral("Você tem certeza que deseja mover definitivamente este registro para o Arquivo Morto?"));
    Form14Access::Command3D11_Click(form());
    dialogs.verifyAllTaken();
    ASSERT_TRUE(stored(101, "PROPOSTA").isEmpty());
    // 102 is deleted directly in the database, bypassing the window, so its twelve instalment rows
    // remain.
    otherWorkstation(QStringLiteral("DELETE FROM DOCUMENTOS WHERE PROPOSTA = 102"));

    showWith(number, "PARCELADA");
    // Numbering starts at 103, above both missing numbers 101 and 102.
    run(103);
    std::map<int, int> rowsOf;
    for (const Instalment& r : instalments())
        ++rowsOf[r.document];
    // Archiving removed all three of 101's rows, while 102's leftover rows stay untouched beside
    // the new ones.
    EXPECT_EQ(rowsOf[101], 0);
    EXPECT_EQ(rowsOf[102], 12);
    for (int e = 103; e <= 113; ++e) {
        EXPECT_EQ(rt::CLng(stored(e, "ENDOSSO")), e - 102) << e;
        EXPECT_EQ(rowsOf[e], 12) << e;
    }
    EXPECT_TRUE(stored(101, "PROPOSTA").isEmpty());
    EXPECT_TRUE(stored(102, "PROPOSTA").isEmpty());
    // The policy 100 plus its eleven endorsements.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 12);
    // The archived document's vehicle row is still present.
    EXPECT_EQ(findRow("AUTOMOVEL", "PROPOSTA = 101").NoMatch(), false);
}

TEST_F(DocumentEndorsements, ANumberBeyondThirtyTwoBitsStoresNothing)
{
    // The eighth endorsement would be numbered 2147483648.
    const int number = policy(rt::DateSerial(2024, 6, 15), {{"PROPOSTA", 2147483640}});
    open();
    showWith(number, "PARCELADA");
    // Starting from 2147483640, seven endorsements would fit in 32 bits before the eighth
    // overflows. The run still reports the failure and stores nothing, not even the first seven.
    dialogs.expectYes(Question).expectOk(msg::ValueNotAcceptedNoField + QStringLiteral(": 6"));
    Form14Access::Command3D28_Click(form());
    dialogs.verifyAllTaken();
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    // Text1 goes back to the policy's number after the failed run.
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
}

TEST_F(DocumentEndorsements, ABoxWithoutANumberIsNamedAndNothingIsStored)
{
    const int number = policy(rt::DateSerial(2024, 3, 10));
    open();
    struct Case {
        const char* what;
        QString form;
        const char* box;
        const char* typed;
        QString named;
    } cases[] = {
        {"a producer's percentage", "ANTECIPADA", "MaskEdBox12", "", "VALOR INVALIDO - % REPASSE DO 1° PRODUTOR"},
        {"the count", "ANTECIPADA", "Text20", "", "VALOR INVALIDO - PARCELAS"},
        // A form none of the four leaves the columns as they stand.
        {"a blank pass-on column", "OUTRA", "MaskEdBox53", "", "VALOR INVALIDO - % REPASSE DA PARCELA 3"},
        // Producer 4 may be left blank, but what is given must be a number.
        {"producer 4's amount", "ANTECIPADA", "MaskEdBox76", "doze", "VALOR INVALIDO - REPASSE DO 4° PRODUTOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every commission and pass-on column box is filled with 1, so only the box under test can
        // make the run fail.
        showWith(number, c.form);
        for (int k = 32; k <= 55; ++k)
            masked(QStringLiteral("MaskEdBox%1").arg(k).toLatin1().constData())->setText("1");
        // The box under test is set last and overrides the 1 filled in above.
        setBox(c.box, c.typed);
        dialogs.clear();
        // The closing box names the field whose text does not read as a number.
        dialogs.expectYes(Question).expectOk(c.named);
        Form14Access::Command3D28_Click(form());
        dialogs.verifyAllTaken();
        EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
        EXPECT_EQ(rowCount("PARCELAS"), 0);
        // After each refusal nothing is stored and the policy stays on the window for the next
        // case.
        EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    }
}

// A show empties the payment form; under none the run spreads by the columns
// as they stand, and ones that would not carry the policy's amounts whole
// store nothing: the box says what to do and the window is put back.
TEST_F(DocumentEndorsements, ColumnsThatWouldNotCarryTheAmountsStoreNothing)
{
    const int number = policy(rt::DateSerial(2024, 3, 10));
    open();
    // An empty form leaves the split to the columns typed below.
    showWith(number, "");
    for (int k = 1; k <= 12; ++k) {
        // Rows 1 to 12 of the commission columns (MaskEdBox32 up) and of the pass-on columns
        // (MaskEdBox55 down) all get 1.
        masked(QStringLiteral("MaskEdBox%1").arg(31 + k).toLatin1().constData())->setText("1");
        masked(QStringLiteral("MaskEdBox%1").arg(56 - k).toLatin1().constData())->setText("1");
    }
    dialogs.expectYes(Question).expectOk(
        QStringLiteral("AS PARCELAS NÃO FECHAM A COMISSÃO DE $120,00: FALTAM $90,00! ESCOLHA A FORMA DE PAGAMENTO DA "
                       "COMISSÃO. NADA FOI GRAVADO."));
    Form14Access::Command3D28_Click(form());
    dialogs.verifyAllTaken();
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    // The typed column is put back as it was, so the user can correct it.
    EXPECT_EQ(masked("MaskEdBox33")->Text(), "1");

    // With PARCELADA chosen, the same window then stores the whole series: 11 × 12 rows.
    list("Combo7")->setText("PARCELADA");
    run(number + 1);
    EXPECT_EQ(rowCount("PARCELAS"), 132);
}

TEST_F(DocumentEndorsements, ALockHeldElsewhereStoresNothingAndKeepsTheWindow)
{
    // A commission of 0 is stored as 1E-08 once the run succeeds, checked at the end.
    const int number = policy(rt::DateSerial(2024, 3, 10), {{"PCOMISSAO", 0}});
    open();
    showWith(number, "ANTECIPADA");
    // The column is recorded so that the check after the failed write can compare it.
    const QString columnBefore = masked("MaskEdBox33")->Text();
    {
        // The second workstation holds its write lock only inside this block, so the run that
        // follows finds the table free.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectYes(Question).expectOk(
            QStringLiteral("Não foi possível gravar; registro bloqueado por outro usuário.: 3260"));
        Form14Access::Command3D28_Click(form());
        dialogs.verifyAllTaken();
    }
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    // After the failure the window shows the same values as before the run: 0 in MaskEdBox6 and
    // the column it had.
    EXPECT_EQ(masked("MaskEdBox6")->Text(), "0");
    EXPECT_EQ(masked("MaskEdBox33")->Text(), columnBefore);

    // Once the lock is gone the same window writes the whole series; a
    // commission of 0 goes in as 1E-08.
    run(number + 1);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 12);
    EXPECT_EQ(rowCount("PARCELAS"), 132);
    EXPECT_DOUBLE_EQ(rt::CDbl(stored(number + 1, "PCOMISSAO")), 1E-08);
}

TEST_F(DocumentEndorsements, ARefusedLastRowStoresNothingAndTheBoxNamesTheEnginesText)
{
    const int number = policy(rt::DateSerial(2024, 3, 10));
    open();
    showWith(number, "ANTECIPADA");
    // The trigger refuses only row 12 of the eleventh endorsement (number + 11), which is the last
    // insert of the run. The checks below show that every earlier insert is undone too.
    otherWorkstation(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PARCELAS "
                                    "WHEN NEW.PROPOSTA = %1 AND NEW.NUMERO = 12 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(number + 11));
    // The box joins the engine's validation text, the trigger's own "refused" and the code.
    dialogs.expectYes(Question).expectOk(
        QStringLiteral("O valor viola uma regra de validação do campo. refused: 3317"));
    Form14Access::Command3D28_Click(form());
    dialogs.verifyAllTaken();
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    // A value a field of the endorsements cannot take names the field.
    list("Combo5")->setText(QString(60, u'N'));
    dialogs.expectYes(Question).expectOk(msg::TextTooLong + QStringLiteral("NOMCLIENTE: 3163"));
    Form14Access::Command3D28_Click(form());
    dialogs.verifyAllTaken();
    // Again nothing is stored: the policy is still the only document and no instalment row exists.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
}

}  // namespace
}  // namespace vorna
