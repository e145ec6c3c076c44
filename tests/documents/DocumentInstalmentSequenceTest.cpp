// The instalment routines run one after another on one window, as a working
// day runs them: the recalculation, then "Finaliza Gravação", document after
// document. Each document's rows must come out of its own values only.
#include "FieldEntryFixture.h"

#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <QDate>

#include <array>
#include <functional>
#include <vector>

namespace vorna {
namespace {

const QString Question = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
// Sums of shares that do not divide evenly.
constexpr double Tolerance = 1e-6;

// One PARCELAS row as stored.
struct Stored {
    Variant DV1, DP1, DR1;
    double VV1 = 0, VP1 = 0, VR1 = 0, VALOR = 0;
    std::array<double, 5> R{};
};

QString dateText(const Variant& v) { return v.isNull() ? QString() : rt::Format(v, QStringLiteral("dd/mm/yyyy")); }

// What a document's stored rows add up to.
struct Totals {
    double commission = 0, passOn = 0;
    std::array<double, 5> producers{};
};

Totals totalsOf(const std::vector<Stored>& rows)
{
    Totals totals;
    for (const Stored& row : rows) {
        totals.commission += row.VV1;
        totals.passOn += row.VR1;
        for (int j = 0; j < 5; ++j)
            totals.producers[j] += row.R[j];
    }
    return totals;
}

// Row k of a schedule of four instalments due monthly from firstDue, each
// with that commission and pass-on, all of it producer 1's; the rows above
// the fourth dated along but holding no amount.
test::Fields fourInstalments(int k, const QDate& firstDue, double commission, double passOn, double value)
{
    return {{"DV1", Variant::date(firstDue.addMonths(k - 1))},
            {"VV1", k <= 4 ? commission : 0.0},
            {"VR1", k <= 4 ? passOn : 0.0},
            {"R1", k <= 4 ? passOn : 0.0},
            {"VALOR", value}};
}

class InstalmentsOnOneWindow : public test::FieldEntryFixture {
protected:
    void SetUp() override
    {
        FieldEntryFixture::SetUp();
        // Commission % 4, 3 and 3 on the first three instalments.
        addRow("RAMOS", {{"CODIGO", 311}, {"NOME", "AUTOMOVEL"}, {"COM1", 4}, {"COM2", 3}, {"COM3", 3}});
        // Nothing on the first four and 5 % on the fifth: the spread forms
        // split evenly, the advance forms must not add the fifth's.
        addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM5", 5}});
    }

    // A stored header whose show fills every box the routines read:
    // commission 10 % on line 312, five producers with codes 7 to 11.
    int header(int count, const QDate& start, double premium, double commission, const std::array<double, 5>& producers)
    {
        double passOn = 0;
        for (double p : producers)
            passOn += p;
        test::Fields fields{{"RAMO", 312},
                            {"PARCELAS", count},
                            {"VIGENCIAINICIAL", Variant::date(start)},
                            {"PREMIOBRUTO", premium},
                            {"PCOMISSAO", 10},
                            {"VCOMISSAO", commission},
                            {"VREPASSE", passOn}};
        for (int j = 1; j <= 5; ++j) {
            fields.push_back({QStringLiteral("PROD%1").arg(j), 6 + j});
            fields.push_back({QStringLiteral("PREP%1").arg(j), 12 - 2 * j});
            fields.push_back({QStringLiteral("VREP%1").arg(j), producers[j - 1]});
        }
        return addDocument(fields);
    }
    // A stored header of line 311 for the cases of one fault: count 4,
    // commission 10 %, start 10/03/2024, producer 1 of code 7 with a 50 %
    // share; every amount the routines read present, 0 unless given.
    int storedHeader(const test::Fields& more)
    {
        test::Fields fields{{"RAMO", 311},
                            {"PARCELAS", 4},
                            {"PCOMISSAO", 10},
                            {"PREMIOBRUTO", 0},
                            {"VCOMISSAO", 0},
                            {"VREPASSE", 0},
                            {"VIGENCIAINICIAL", Variant::date(QDate(2024, 3, 10))},
                            {"PROD1", 7},
                            {"PREP1", 50}};
        for (int j = 1; j <= 5; ++j) {
            if (j > 1)
                fields.push_back({QStringLiteral("PREP%1").arg(j), 0});
            fields.push_back({QStringLiteral("VREP%1").arg(j), 0});
        }
        return addDocument(test::joined(fields, more));
    }
    // Twelve stored rows of a document, each given its fields by `row`.
    void storeRows(int number, const std::function<test::Fields(int k)>& row)
    {
        for (int k = 1; k <= 12; ++k)
            addRow("PARCELAS", test::joined({{"PROPOSTA", number}, {"NUMERO", k}, {"FILIAL", 1}}, row(k)));
    }
    // The window's recordsets hold the documents there were when it opened.
    void reopen()
    {
        if (form().isLoaded())
            form().Unload();
        open();
    }
    void recalculate()
    {
        check("Check8")->setValue(ui::CheckBox::Checked);
        form().RecalculateInstalments();
    }
    // "Finaliza Gravação", then No to the item window: the window is cleared.
    // The panel shows by itself only for a document without rows.
    void finish()
    {
        control("Frame3D16")->setVisible(true);
        dialogs.expectNo(Question);
        test::click(button("Command3D17"));
    }
    // "Finaliza Gravação" with every box it shows expected: the refusal
    // answered OK, or, with none, No to the item window.
    void finishExpecting(const QString& refusal)
    {
        control("Frame3D16")->setVisible(true);
        dialogs.clear();
        if (refusal.isEmpty())
            dialogs.expectNo(Question);
        else
            dialogs.expectOk(refusal);
        test::click(button("Command3D17"));
        dialogs.verifyAllTaken();
    }
    // The stored document shown under the form "PARCELADA", then typed into.
    void showSpread(int number, std::initializer_list<std::pair<const char*, QString>> typed = {})
    {
        showStored(number);
        choose(list("Combo7"), "PARCELADA");
        put(typed);
    }
    static Variant date(const QString& text) { return Variant::date(QDate::fromString(text, "dd/MM/yyyy")); }
    // The document's rows by NUMERO; each must be there once.
    std::vector<Stored> rowsOf(int number)
    {
        std::vector<Stored> rows(12);
        std::array<bool, 12> seen{};
        const QString criteria = QStringLiteral("PROPOSTA = %1").arg(number);
        for (db::Recordset rs = findRow("PARCELAS", criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            const auto d = [&](const QString& f) { return rs.field(f).isNull() ? 0.0 : rt::CDbl(rs.field(f)); };
            const int k = rt::CLng(rs.field("NUMERO"));
            if (k < 1 || k > 12)
                continue;
            EXPECT_FALSE(seen[k - 1]) << "instalment " << k << " stored twice";
            seen[k - 1] = true;
            Stored& row = rows[k - 1];
            row = {rs.field("DV1"), rs.field("DP1"), rs.field("DR1"), d("VV1"), d("VP1"), d("VR1"), d("VALOR"), {}};
            for (int j = 0; j < 5; ++j)
                row.R[j] = d(QStringLiteral("R%1").arg(j + 1));
        }
        for (int k = 0; k < 12; ++k)
            EXPECT_TRUE(seen[k]) << "instalment " << k + 1 << " missing";
        return rows;
    }
    // The commission of instalments 1 to `received` received as expected, the
    // pass-on of 1 to `paid` paid, as the settlements would record them.
    void settle(int number, int received, int paid)
    {
        for (int k = 1; k <= std::max(received, paid); ++k) {
            db::Recordset row = findRow("PARCELAS", QStringLiteral("PROPOSTA = %1 AND NUMERO = %2").arg(number).arg(k));
            row.Edit();
            if (k <= received) {
                row["DP1"] = Variant::date(QDate(2016, 1, 1).addDays(k));
                row["VP1"] = row.field("VV1");
            }
            if (k <= paid)
                row["DR1"] = Variant::date(QDate(2016, 1, 1).addDays(k));
            row.Update();
        }
    }
};

// ---- the chain, table-driven ------------------------------------------------------------------

enum class Settled { None, Some, All };

struct ChainCase {
    QString form;
    int count;    // when the rows are first written
    int recount;  // when they are rewritten
    Settled settled;
    // An advance settlement date typed: on the first document when its rows
    // are first written, on the second when they are rewritten.
    bool advance;
};

std::string describe(const ChainCase& c)
{
    const char* settled[] = {"nothing", "some", "all"};
    return c.form.toStdString() + ", count " + std::to_string(c.count) + " then " + std::to_string(c.recount) + ", " +
           settled[int(c.settled)] + " settled, " + (c.advance ? "advance typed" : "no advance");
}

// One document of the chain: its header and what the checks expect of it.
struct ChainDocument {
    int number = 0;
    QDate start;
    double premium = 0, commission = 0;
    std::array<double, 5> producers{};
    bool typedWhenWritten = false, typedWhenRewritten = false;
    QString advanceDate;
    // Filled as the chain goes.
    std::array<bool, 12> received{}, paid{};  // settled before the step
    std::array<QString, 12> dueDates{};       // as the last step wrote them
};

class InstalmentChain : public InstalmentsOnOneWindow {
protected:
    // The steps one document goes through on the window, in order. The
    // endorsement generator is to join them (after "Finaliza Gravação") once
    // its due dates and numbering stand; the checks below then hold for the
    // endorsements' rows too.
    using Step = std::function<void(InstalmentChain&, ChainDocument&, const ChainCase&, bool rewrite)>;
    std::vector<Step> steps = {
        [](InstalmentChain& t, ChainDocument& d, const ChainCase& c, bool rewrite) {
            t.showStored(d.number);
            if (rewrite)
                t.put({{"Text20", QString::number(c.recount)}});
            if (rewrite ? d.typedWhenRewritten : d.typedWhenWritten)
                t.put({{"MaskEdBox59", d.advanceDate}});
            choose(t.list("Combo7"), c.form);
            t.recalculate();
        },
        [](InstalmentChain& t, ChainDocument&, const ChainCase&, bool) { t.finish(); },
    };

    // The failures this test has met so far, to tell which cases failed.
    static int failureCount()
    {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
    std::vector<std::string> failing;

    void run(ChainDocument& d, const ChainCase& c, bool rewrite)
    {
        for (const Step& step : steps)
            step(*this, d, c, rewrite);
    }

    // The document's own due dates: monthly from its start, a month later
    // under the "+ 30dd" forms, each date a month after the one before.
    static std::array<QString, 12> ownDueDates(const ChainDocument& d, const ChainCase& c, int count)
    {
        std::array<QString, 12> dates{};
        QDate date = c.form.endsWith(QStringLiteral("+ 30dd")) ? d.start.addMonths(1) : d.start;
        for (int k = 0; k < count; ++k) {
            dates[k] = date.toString(QStringLiteral("dd/MM/yyyy"));
            date = date.addMonths(1);
        }
        return dates;
    }

    // The invariants every step leaves, for rows written for `count` with an
    // advance settlement typed in the step or not.
    void checkRows(const ChainDocument& d, int count, bool typed)
    {
        const std::vector<Stored> rows = rowsOf(d.number);
        const Totals totals = totalsOf(rows);
        double commission = 0;  // within the count only
        bool firstUnpaid = true;
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE("instalment " + std::to_string(k));
            const Stored& row = rows[k - 1];
            if (k <= count)
                commission += row.VV1;
            if (k > count) {
                EXPECT_EQ(row.VV1, 0);
                EXPECT_EQ(row.VR1, 0);
                for (double r : row.R)
                    EXPECT_EQ(r, 0);
            }
            EXPECT_EQ(dateText(row.DV1), d.dueDates[k - 1]);
            // Every instalment within the count falls due a calendar month
            // after the one before it.
            if (k >= 2 && k <= count && !rows[k - 2].DV1.isNull()) {
                const QDate before = rt::CDate(rows[k - 2].DV1).dateTimeValue().date();
                EXPECT_EQ(dateText(row.DV1), before.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
            }
            EXPECT_EQ(!row.DP1.isNull(), d.received[k - 1]);
            if (d.received[k - 1]) {
                EXPECT_EQ(row.VP1, row.VV1);
            }
            // A pass-on date only where the pass-on was paid, or settled in
            // advance in this step: the date on the first instalment still
            // owing, the placeholder on the later ones within the count.
            if (d.paid[k - 1]) {
                EXPECT_FALSE(row.DR1.isNull());
            } else if (!typed) {
                EXPECT_TRUE(row.DR1.isNull()) << dateText(row.DR1).toStdString();
            } else if (k <= count) {
                EXPECT_EQ(dateText(row.DR1), firstUnpaid ? d.advanceDate : QStringLiteral("11/11/1111"));
                firstUnpaid = false;
            }
        }
        EXPECT_NEAR(commission, d.commission, Tolerance);
        double total = 0;
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(totals.producers[j], d.producers[j], Tolerance) << "producer " << j + 1;
            total += d.producers[j];
        }
        EXPECT_NEAR(totals.passOn, total, Tolerance);
    }
};

std::vector<ChainCase> chainCases()
{
    std::vector<ChainCase> cases;
    for (const QString form : {"ANTECIPADA", "ANTECIPADA + 30dd", "PARCELADA", "PARCELADA + 30dd"})
        for (const int count : {1, 4, 12})
            for (const int recount : {count, count == 12 ? 9 : count + 2})
                for (const Settled settled : {Settled::None, Settled::Some, Settled::All})
                    for (const bool advance : {false, true}) {
                        // A settled instalment keeps its amounts: no count is
                        // lowered below the settled ones.
                        if (settled == Settled::All && recount < count)
                            continue;
                        cases.push_back({form, count, recount, settled, advance});
                    }
    return cases;
}

TEST_F(InstalmentChain, EachDocumentsRowsAddUpToItsOwnAmounts)
{
    // Two documents a case, told apart by every amount and date; each producer
    // has an amount of its own. All are stored before the window opens, and
    // the whole table runs on that one opening.
    const std::vector<ChainCase> cases = chainCases();
    std::vector<std::array<ChainDocument, 2>> documents(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const ChainCase& c = cases[i];
        std::array<ChainDocument, 2>& docs = documents[i];
        docs[0] = {.start = QDate(2016, 1, 31),
                   .premium = 1200,
                   .commission = 120,
                   .producers = {30, 15, 8, 4, 2},
                   .typedWhenWritten = c.advance,
                   .advanceDate = QStringLiteral("05/03/2016")};
        docs[1] = {.start = QDate(2024, 6, 15),
                   .premium = 2400,
                   .commission = 250,
                   .producers = {50, 25, 13, 7, 3},
                   .typedWhenRewritten = c.advance,
                   .advanceDate = QStringLiteral("20/07/2024")};
        for (ChainDocument& d : docs)
            d.number = header(c.count, d.start, d.premium, d.commission, d.producers);
    }
    reopen();

    for (size_t i = 0; i < cases.size(); ++i) {
        const ChainCase& c = cases[i];
        std::array<ChainDocument, 2>& docs = documents[i];
        SCOPED_TRACE(describe(c));
        // The rows written for the first time, the panel filled from the line.
        const int failuresBefore = failureCount();
        for (ChainDocument& d : docs) {
            run(d, c, false);
            d.dueDates = ownDueDates(d, c, c.count);
            checkRows(d, c.count, d.typedWhenWritten);
            if (d.typedWhenWritten)
                d.paid.fill(true);
        }
        // Some of them settled, then all rewritten for the new count.
        const int received = c.settled == Settled::None ? 0 : c.settled == Settled::All ? c.count : (c.count + 1) / 2;
        const int paid = c.settled == Settled::None ? 0 : c.settled == Settled::All ? c.count : (c.count - 1) / 2;
        for (ChainDocument& d : docs) {
            settle(d.number, received, paid);
            for (int k = 0; k < 12; ++k) {
                d.received[k] = k < received;
                d.paid[k] = d.paid[k] || k < paid;
            }
        }
        for (ChainDocument& d : docs) {
            run(d, c, true);
            // A raised count dates its new instalments along the chain; a
            // lowered one leaves the dates above it as they were.
            d.dueDates = ownDueDates(d, c, std::max(c.count, c.recount));
            checkRows(d, c.recount, d.typedWhenRewritten);
        }
        if (failureCount() != failuresBefore)
            failing.push_back(describe(c));
    }
    std::string names;
    for (const std::string& name : failing)
        names += "\n  " + name;
    EXPECT_TRUE(failing.empty()) << failing.size() << " of " << cases.size() << " cases failed:" << names;
}

// ---- one case at a time, each through the window's own handlers -------------------------------

TEST_F(InstalmentsOnOneWindow, AdvancePlus30PutsTheWholeAmountsOnTheFirstInstalment)
{
    const int number = addDocument({{"RAMO", 311},
                                    {"PARCELAS", 3},
                                    {"PREMIOBRUTO", 900},
                                    {"PCOMISSAO", 10},
                                    {"VIGENCIAINICIAL", date("15/03/2016")},
                                    {"VCOMISSAO", 120},
                                    {"PREP1", 50},
                                    {"PREP2", 0},
                                    {"PREP3", 0},
                                    {"VREP1", 45},
                                    {"VREP2", 0},
                                    {"VREP3", 0},
                                    {"VREP4", 0},
                                    {"VREP5", 0},
                                    {"VREPASSE", 45}});
    reopen();
    showStored(number);
    choose(list("Combo7"), "ANTECIPADA + 30dd");
    form().RecalculateInstalments();
    finish();

    const std::vector<Stored> rows = rowsOf(number);
    const char* due[] = {"15/04/2016", "15/05/2016", "15/06/2016"};
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const Stored& row = rows[k - 1];
        EXPECT_DOUBLE_EQ(row.VV1, k == 1 ? 120 : 0);
        EXPECT_DOUBLE_EQ(row.VR1, k == 1 ? 45 : 0);
        EXPECT_DOUBLE_EQ(row.R[0], k == 1 ? 45 : 0);
        EXPECT_EQ(dateText(row.DV1), k <= 3 ? due[k - 1] : "");
    }
}

TEST_F(InstalmentsOnOneWindow, AChangedCountLeavesNothingAboveIt)
{
    const int number = storedHeader({{"PREMIOBRUTO", 600}, {"VCOMISSAO", 1200}, {"VREPASSE", 600}, {"VREP1", 600}});
    storeRows(number, [](int k) { return fourInstalments(k, QDate(2016, 1, 10), 300, 150, 100); });
    reopen();
    showStored(number);
    put({{"Text20", "6"}});
    choose(list("Combo7"), "PARCELADA");
    form().RecalculateInstalments();
    finish();

    const std::vector<Stored> rows = rowsOf(number);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(rows[k - 1].VV1, k <= 6 ? 200 : 0);
        EXPECT_DOUBLE_EQ(rows[k - 1].VR1, k <= 6 ? 100 : 0);
        EXPECT_DOUBLE_EQ(rows[k - 1].R[0], k <= 6 ? 100 : 0);
    }
    EXPECT_DOUBLE_EQ(totalsOf(rows).commission, 1200);
    EXPECT_DOUBLE_EQ(totalsOf(rows).passOn, 600);
}

TEST_F(InstalmentsOnOneWindow, OneDocumentsAdvanceDateNeverReachesTheNext)
{
    for (const bool recalculated : {false, true}) {
        SCOPED_TRACE(recalculated ? "B recalculated" : "B not recalculated");
        const int a = storedHeader({{"PREMIOBRUTO", 400}, {"VCOMISSAO", 400}, {"VREPASSE", 200}, {"VREP1", 200}});
        const int b = storedHeader({{"PREMIOBRUTO", 400}, {"VCOMISSAO", 800}, {"VREPASSE", 400}, {"VREP1", 400}});
        storeRows(b, [](int k) {
            return test::joined(fourInstalments(k, QDate(2024, 3, 10), 200, 100, 100),
                                {{"DP1", k <= 2 ? Variant::date(QDate(2024, 3, 12).addMonths(k - 1)) : Variant::null()},
                                 {"VP1", k <= 2 ? 200.0 : 0.0}});
        });
        reopen();
        // A: a new schedule with its pass-on settled in advance.
        showSpread(a, {{"MaskEdBox59", "05/03/2016"}});
        form().RecalculateInstalments();
        finish();
        EXPECT_EQ(dateText(rowsOf(a)[0].DR1), "05/03/2016");

        // B: the same count, two instalments received, no advance date.
        showSpread(b);
        if (recalculated)
            form().RecalculateInstalments();
        finish();
        const std::vector<Stored> rows = rowsOf(b);
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(rows[k - 1].DR1.isNull()) << dateText(rows[k - 1].DR1).toStdString();
        }
        EXPECT_DOUBLE_EQ(totalsOf(rows).commission, 800);
        EXPECT_DOUBLE_EQ(totalsOf(rows).passOn, 400);
    }
}

TEST_F(InstalmentsOnOneWindow, ATypedAdvanceDateKeepsThePassOnStillOwed)
{
    const int number = storedHeader(
        {{"VCOMISSAO", 400}, {"VREPASSE", 200}, {"PROD2", 8}, {"PREP2", 30}, {"VREP1", 120}, {"VREP2", 80}});
    storeRows(number, [](int k) {
        return test::joined(fourInstalments(k, QDate(2024, 3, 10), 100, 50, 100),
                            {{"DR1", k == 1 ? Variant::date(QDate(2024, 3, 20)) : Variant::null()},
                             {"R1", k <= 4 ? 30.0 : 0.0},
                             {"R2", k <= 4 ? 20.0 : 0.0}});
    });
    reopen();
    showSpread(number, {{"MaskEdBox59", "05/05/2024"}});
    finish();

    const std::vector<Stored> rows = rowsOf(number);
    EXPECT_EQ(dateText(rows[0].DR1), "20/03/2024");  // paid before: as it was
    EXPECT_DOUBLE_EQ(rows[0].VR1, 50);
    EXPECT_EQ(dateText(rows[1].DR1), "05/05/2024");
    EXPECT_DOUBLE_EQ(rows[1].VR1, 150);
    EXPECT_DOUBLE_EQ(rows[1].R[0], 90);
    EXPECT_DOUBLE_EQ(rows[1].R[1], 60);
    for (int k = 3; k <= 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(rows[k - 1].VR1, 0);
        if (k <= 4) {
            EXPECT_EQ(dateText(rows[k - 1].DR1), "11/11/1111");
        }
    }
    EXPECT_DOUBLE_EQ(totalsOf(rows).passOn, 200);
}

TEST_F(InstalmentsOnOneWindow, ATypedAdvanceDateNeverOwesANegativeAmountNorSettlesAboveTheCount)
{
    struct Case {
        const char* what;
        int paid;             // instalments 1 to `paid` paid, 150 each
        double passOn;        // the header's pass-on now
        const char* count;    // typed before "Finaliza Gravação"
        const char* refusal;  // the box of a pass-on no instalment is open to take; nothing stored
    } cases[] = {
        {"every instalment within the count paid, the pass-on raised", 4, 800, "4",
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE $200,00! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO."},
        {"every instalment within a lowered count paid", 3, 800, "3",
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE $350,00! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO."},
        {"the pass-on lowered below what was paid", 2, 200, "4", nullptr},
        {"the pass-on lowered below what was paid, the count changed", 2, 200, "5", nullptr},
    };
    // One document a case, all on one opening of the window, one after the other.
    std::vector<int> numbers;
    for (const Case& c : cases) {
        numbers.push_back(storedHeader({{"VCOMISSAO", 1200}, {"VREPASSE", c.passOn}, {"VREP1", c.passOn}}));
        storeRows(numbers.back(), [&c](int k) {
            return test::joined(
                fourInstalments(k, QDate(2024, 1, 10), 300, 150, 150),
                {{"DR1", k <= c.paid ? Variant::date(QDate(2024, 1, 20).addMonths(k - 1)) : Variant::null()}});
        });
    }
    reopen();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int number = numbers[i];
        SCOPED_TRACE(c.what);
        showSpread(number, {{"Text20", c.count}, {"MaskEdBox59", "05/05/2024"}});
        finishExpecting(QString::fromUtf8(c.refusal));

        const int count = QString::fromLatin1(c.count).toInt();
        const std::vector<Stored> rows = rowsOf(number);
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            const Stored& row = rows[k - 1];
            EXPECT_GE(row.VR1, 0);
            EXPECT_GE(row.R[0], 0);
            if (k <= c.paid) {
                EXPECT_EQ(dateText(row.DR1), QDate(2024, 1, 20).addMonths(k - 1).toString("dd/MM/yyyy"));
                EXPECT_DOUBLE_EQ(row.VR1, 150);
            } else if (c.refusal) {
                EXPECT_TRUE(row.DR1.isNull()) << dateText(row.DR1).toStdString();  // as stored
                EXPECT_DOUBLE_EQ(row.VR1, k <= 4 ? 150 : 0);
            } else if (k > count) {
                EXPECT_TRUE(row.DR1.isNull()) << dateText(row.DR1).toStdString();
                EXPECT_DOUBLE_EQ(row.VR1, 0);
            } else {
                EXPECT_EQ(dateText(row.DR1), k == c.paid + 1 ? "05/05/2024" : "11/11/1111");
                EXPECT_DOUBLE_EQ(row.VR1, 0);  // nothing was still owed
            }
        }
    }
}

// Amounts nothing within the count is open to take: the step stores nothing
// and names the amount, with a typed settlement date or without; with the
// count raised it places them.
TEST_F(InstalmentsOnOneWindow, AnAmountNoInstalmentIsOpenToTakeIsRefusedUntilTheCountIsRaised)
{
    const int number = storedHeader({{"VCOMISSAO", 1600}, {"VREPASSE", 800}, {"VREP1", 800}});
    storeRows(number, [](int k) {
        const Variant settled = k <= 4 ? Variant::date(QDate(2024, 1, 20).addMonths(k - 1)) : Variant::null();
        return test::joined(fourInstalments(k, QDate(2024, 1, 10), 300, 150, 150),
                            {{"DP1", settled}, {"DR1", settled}, {"VP1", k <= 4 ? 300.0 : 0.0}});
    });
    reopen();
    const QString refusal = QStringLiteral(
        "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR A COMISSÃO DE $400,00! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
    const auto sums = [&] {
        const Totals totals = totalsOf(rowsOf(number));
        return std::pair{totals.commission, totals.passOn};
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "advance date typed" : "no advance date");
        showSpread(number);
        if (typed)
            put({{"MaskEdBox59", "05/05/2024"}});
        finishExpecting(refusal);
        EXPECT_EQ(sums(), (std::pair{1200.0, 600.0}));
        EXPECT_EQ(test::text(box("Text1")), QString::number(number));  // the window stays for the count
    }
    put({{"Text20", "5"}});
    finish();
    EXPECT_EQ(sums(), (std::pair{1600.0, 800.0}));
    const Stored fifth = rowsOf(number)[4];
    EXPECT_DOUBLE_EQ(fifth.VV1, 400);
    EXPECT_DOUBLE_EQ(fifth.VR1, 200);
    EXPECT_EQ(dateText(fifth.DV1), "10/05/2024");
}

// The pass-on moved from producer 1, already paid 300, to producer 2: the
// settlement pays producer 2 what it is owed and producer 1 nothing, and the
// row's total is what its producers are paid.
TEST_F(InstalmentsOnOneWindow, ASettlingRowsTotalIsWhatItsProducersArePaid)
{
    const int number = storedHeader(
        {{"VCOMISSAO", 1200}, {"VREPASSE", 300}, {"PROD2", 8}, {"PREP2", 30}, {"VREP1", 200}, {"VREP2", 100}});
    storeRows(number, [](int k) {
        return test::joined(fourInstalments(k, QDate(2024, 1, 10), 300, k <= 2 ? 150 : 75, 150),
                            {{"DR1", k <= 2 ? Variant::date(QDate(2024, 1, 20).addMonths(k - 1)) : Variant::null()}});
    });
    reopen();
    showSpread(number, {{"MaskEdBox59", "05/05/2024"}});
    finish();

    const std::vector<Stored> rows = rowsOf(number);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const Stored& row = rows[k - 1];
        EXPECT_DOUBLE_EQ(row.VR1, row.R[0] + row.R[1] + row.R[2] + row.R[3] + row.R[4]);
    }
    const Totals totals = totalsOf(rows);
    EXPECT_EQ(dateText(rows[2].DR1), "05/05/2024");
    EXPECT_DOUBLE_EQ(rows[2].R[1], 100);
    EXPECT_DOUBLE_EQ(totals.passOn, 400);
    EXPECT_DOUBLE_EQ(totals.producers[0], 300);  // paid above its share before: kept, never paid back
    EXPECT_DOUBLE_EQ(totals.producers[1], 100);
}

TEST_F(InstalmentsOnOneWindow, ARaisedCountDatesItsNewInstalmentsAlongTheChain)
{
    // Due monthly from 10/01/2024 within the count of 4; nothing dated above it.
    // The header save computes the commission again: 10 % of 12000.
    const int number = storedHeader({{"PREMIOLIQ", 12000},
                                     {"PREMIOBRUTO", 12000},
                                     {"VCOMISSAO", 1200},
                                     {"VREPASSE", 600},
                                     {"VREP1", 600},
                                     {"CODCLIENTE", 5},
                                     {"NOMCLIENTE", "DONO"},
                                     {"NOMRAMO", "AUTOMOVEL"},
                                     {"SEGURADORA", 1},
                                     {"NOMSEGURADORA", "CIA UM"},
                                     {"VIGENCIAFINAL", Variant::date(QDate(2025, 3, 10))}});
    storeRows(number, [](int k) {
        return test::joined(fourInstalments(k, QDate(2024, 1, 10), 300, 150, 150),
                            {{"DV1", k <= 4 ? Variant::date(QDate(2024, 1, 10).addMonths(k - 1)) : Variant::null()}});
    });
    reopen();
    const auto typed = [&](const char* count) { showSpread(number, {{"Text20", count}}); };
    const auto headerSaved = [&](const char* count) {
        typed(count);
        dialogs.clear();
        test::click(button("Command3D2"));
        EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.lastBox().text.toStdString();
    };
    const auto datedUpTo = [&](int count) {
        const std::vector<Stored> rows = rowsOf(number);
        double commission = 0;
        for (int k = 1; k <= count; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(dateText(rows[k - 1].DV1), QDate(2024, 1, 10).addMonths(k - 1).toString("dd/MM/yyyy"));
            commission += rows[k - 1].VV1;
        }
        EXPECT_DOUBLE_EQ(commission, 1200);
    };

    typed("6");
    recalculate();
    finish();
    datedUpTo(6);
    headerSaved("6");
    typed("3");
    finish();
    datedUpTo(3);
    headerSaved("3");
    typed("5");
    finish();
    datedUpTo(5);
    // Dated by the count of 6, kept when the count came down.
    EXPECT_EQ(dateText(rowsOf(number)[5].DV1), "10/06/2024");
}

// Without a recalculation the writer itself dates the instalments a raised
// count adds, along the chain from the stored first one.
TEST_F(InstalmentsOnOneWindow, ACountRaisedWithoutARecalculationDatesItsNewInstalments)
{
    const int number = storedHeader({{"PREMIOBRUTO", 600}, {"VCOMISSAO", 1200}, {"VREPASSE", 600}, {"VREP1", 600}});
    const QDate dated[] = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)};
    storeRows(number, [&dated](int k) {
        return test::joined(fourInstalments(k, dated[0], 300, 150, 150),
                            {{"DV1", k <= 4 ? Variant::date(dated[k - 1]) : Variant::null()}});
    });
    reopen();
    showSpread(number, {{"Text20", "6"}});
    finish();
    const std::vector<Stored> rows = rowsOf(number);
    const char* due[] = {"31/01/2024", "29/02/2024", "29/03/2024", "29/04/2024", "29/05/2024", "29/06/2024"};
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dateText(rows[k - 1].DV1), k <= 6 ? due[k - 1] : "");
        EXPECT_DOUBLE_EQ(rows[k - 1].VV1, k <= 6 ? 200 : 0);
    }
}

TEST_F(InstalmentsOnOneWindow, RowsAnotherWorkstationStoredAfterTheWindowOpenedAreWritten)
{
    struct Case {
        const char* what;
        std::function<void()> steps;
        int count;
    } cases[] = {
        {"recalculated, count changed",
         [this] {
             put({{"Text20", "6"}});
             form().RecalculateInstalments();
             finish();
         },
         6},
        {"same count, updated in place", [this] { finish(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = storedHeader({{"PREMIOBRUTO", 600}, {"VCOMISSAO", 1200}, {"VREPASSE", 600}, {"VREP1", 600}});
        reopen();
        {
            test::SecondWorkstation other(pathOf("VORNA.MDB"));
            for (int k = 1; k <= 12; ++k)
                other.exec(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, DV1, DP1, VV1, VP1, VR1, "
                                          "R1, VALOR) VALUES (%1, %2, 1, '2024-%3-10', %4, %5, %6, %7, %7, 100)")
                               .arg(number)
                               .arg(k)
                               .arg(k, 2, 10, QChar('0'))
                               .arg(k == 1 ? QStringLiteral("'2024-01-12'") : QStringLiteral("NULL"))
                               .arg(k <= 4 ? 300 : 0)
                               .arg(k == 1 ? 300 : 0)
                               .arg(k <= 4 ? 150 : 0)
                               .toUtf8()
                               .constData());
        }
        showSpread(number);
        c.steps();

        const std::vector<Stored> rows = rowsOf(number);
        for (int k = 1; k <= 12; ++k)
            EXPECT_DOUBLE_EQ(rows[k - 1].VR1, k <= c.count ? 600.0 / c.count : 0) << k;
        EXPECT_DOUBLE_EQ(rows[0].VV1, 300);  // received: kept
        EXPECT_DOUBLE_EQ(totalsOf(rows).commission, 1200);
        EXPECT_DOUBLE_EQ(totalsOf(rows).passOn, 600);
    }

    // The regeneration adds only what is missing from the rows stored now.
    const int number = storedHeader({{"PARCELAS", 12}, {"VCOMISSAO", 1200}, {"PREMIOBRUTO", 1200}});
    reopen();
    {
        test::SecondWorkstation other(pathOf("VORNA.MDB"));
        for (int k = 1; k <= 6; ++k)
            other.exec(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, VV1) VALUES (%1, %2, 1, -5)")
                           .arg(number)
                           .arg(k)
                           .toUtf8()
                           .constData());
    }
    showStored(number);
    form().RegenerateMissingInstalments();
    const std::vector<Stored> rows = rowsOf(number);
    EXPECT_DOUBLE_EQ(rows[5].VV1, -5);
    EXPECT_DOUBLE_EQ(rows[6].VV1, 100);
}

}  // namespace
}  // namespace vorna
