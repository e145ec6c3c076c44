// The instalment rows the window writes, on the copy: "Finaliza Gravação" for a
// new document, a changed count and an update in place, the recalculation
// chain and the regeneration of missing rows, each beside the same work
// through SQLite's C API.
#include "DocumentBench.h"

#include "platform/controls/CheckBox.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vorna::document_bench {

// =====================================================================================
// "Finaliza Gravação" (on the copy)
// =====================================================================================

void setCheck5() { control<ui::CheckBox>("Check5")->setValue(ui::CheckBox::Checked); }

// The commission and the pass-on the panel is typed with.
constexpr double TypedCommission = 1000, TypedPassOn = 480;

// The header of document n made to hold every figure the panel is made of,
// over `count` instalments: a schedule is written only from what its header
// holds as stored. Before the show, as the header save leaves it.
void holdPanelHeader(qlonglong n, int count, const char* type = "A")
{
    exec(QStringLiteral("UPDATE DOCUMENTOS SET RAMO = 311, TIPO = '%5', PARCELAS = %4,"
                        " VIGENCIAINICIAL = '2025-03-10 00:00:00', BAIXAANTE = NULL, RATEIO = NULL,"
                        " PREMIOLIQ = 1000, CUSTO = 150, PREMIOBRUTO = 1200, PCOMISSAO = 10, VCOMISSAO = %2,"
                        " VREPASSE = %3, PROD1 = 7, PROD2 = 8, PROD3 = NULL, PROD4 = NULL, PROD5 = NULL,"
                        " PREP1 = 30, PREP2 = 10, PREP3 = 0, PREP4 = 0, PREP5 = 0,"
                        " VREP1 = 360, VREP2 = 120, VREP3 = 0, VREP4 = 0, VREP5 = 0 WHERE PROPOSTA = %1")
             .arg(n)
             .arg(TypedCommission)
             .arg(TypedPassOn)
             .arg(count)
             .arg(QLatin1String(type))
             .toUtf8()
             .constData());
}

// The instalment panel as the recalculation leaves it over the header
// holdPanelHeader made, typed outside the time measured: "PARCELADA", twelve
// due dates and values. A save mode holds for the document it names.
void fillPanel(int saveMode, std::optional<int32_t> document = std::nullopt)
{
    documents::Form14& form = documentWindow();
    widget("Frame3D16")->setVisible(true);
    form.values().SaveMode = {saveMode, document};
    form.values().ProducerShareSum = Variant(40.0);
    setBox("Text23", QStringLiteral("1"));
    setBox("Combo7", QStringLiteral("PARCELADA"));
    for (int k = 1; k <= 12; ++k) {
        setBox(QStringLiteral("MaskEdBox%1").arg(19 + k).toLatin1().constData(),
               QDate(2025, 3, 10).addMonths(k - 1).toString(QStringLiteral("dd/MM/yyyy")));
        setBox(QStringLiteral("MaskEdBox%1").arg(61 + k).toLatin1().constData(), QStringLiteral("100"));
        setBox(QStringLiteral("MaskEdBox%1").arg(31 + k).toLatin1().constData(), k == 1 ? "10" : "0");
        setBox(QStringLiteral("MaskEdBox%1").arg(56 - k).toLatin1().constData(), k <= 4 ? "10" : "0");
    }
}

// A new document's twelve rows: the step on a new endorsement without policy
// number, just added by the header save and shown, which ends with the window
// cleared.
void finishNew_ours(benchmark::State& state)
{
    const qlonglong before = fixture().number("SELECT count(*) FROM PARCELAS");
    static long next = 0;
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillHeader(1000000 + next++);
        setBox("Combo2", QStringLiteral("ENDOSSO"));
        setBox("Text2", QString());
        click("Command3D2");
        // The save tells the number and clears the window; the document is shown again.
        const int32_t number = fixture().dialogs.lastText.section(u' ', -1).toInt();
        holdPanelHeader(number, 12, "E");
        showNumber(number);
        fillPanel(1, number);
        ++i;
        state.ResumeTiming();
        click("Command3D17");
    }
    const double rows = double(fixture().number("SELECT count(*) FROM PARCELAS") - before) / double(i);
    state.counters["rows"] = rows;
    if (rows != 12)
        state.SkipWithError(
            ("a finish did not write its twelve rows: " + fixture().dialogs.lastText).toStdString().c_str());
}

void finishNew_raw(benchmark::State& state)
{
    sqlite3_stmt* insert = prepare(
        "INSERT INTO PARCELAS (PROPOSTA, NUMERO, DV1, VV1, VP1, VR1, VCA, P1, P2, P3, P4,"
        " P5, R1, R2, R3, R4, R5, VALOR, FILIAL, CA) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, '7',"
        " '8', '', '', '', ?7, ?8, 0, 0, 0, 100, 1, 'N')");
    static qlonglong next = 0;
    for (auto _ : state) {
        const qlonglong n = fixture().documents + 900000 + next++;
        exec("BEGIN");
        for (int k = 1; k <= 12; ++k) {
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_int(insert, 2, k);
            bindText(insert, 3, QDate(2025, 3, 10).addMonths(k - 1).toString(Qt::ISODate));
            sqlite3_bind_double(insert, 4, k == 1 ? 1000 : 0);
            sqlite3_bind_double(insert, 5, k <= 4 ? 120 : 0);
            if (k == 1)
                sqlite3_bind_double(insert, 6, 30);
            else
                sqlite3_bind_null(insert, 6);
            sqlite3_bind_double(insert, 7, k <= 4 ? 90 : 0);
            sqlite3_bind_double(insert, 8, k <= 4 ? 30 : 0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
    }
    sqlite3_finalize(insert);
}

// The documents of the changed count, ten for each side, every row open: a
// settled row keeps its amounts, which a count of 5 or 6 may leave unplaced.
struct OpenPolicies {
    std::vector<qlonglong> forUs, byHand;
};
const OpenPolicies& openPolicies()
{
    static const OpenPolicies picked = [] {
        const std::vector<qlonglong> found = fixture().unusedCarPolicies(
            "NOT EXISTS (SELECT 1 FROM PARCELAS s WHERE s.PROPOSTA = d.PROPOSTA"
            " AND (s.DP1 IS NOT NULL OR s.DR1 IS NOT NULL))",
            "DESC", 20);
        OpenPolicies p;
        for (size_t k = 0; k < found.size(); ++k)
            (k % 2 ? p.byHand : p.forUs).push_back(found[k]);
        return p;
    }();
    return picked;
}

// The documents of the update in place, ten for each side, with four
// instalments or more (so that instalment 3 is within the count).
struct SettledPolicies {
    std::vector<qlonglong> forUs, byHand;
};
const SettledPolicies& settledPolicies()
{
    static const SettledPolicies picked = [] {
        const std::vector<qlonglong> found = fixture().unusedCarPolicies("d.PARCELAS BETWEEN 4 AND 12", "ASC", 20);
        SettledPolicies p;
        for (size_t k = 0; k < found.size(); ++k)
            (k % 2 ? p.byHand : p.forUs).push_back(found[k]);
        return p;
    }();
    return picked;
}

// What the rows of the update in place stand at before each repetition:
// instalments 1 and 2 with their commission received, instalment 1's pass-on
// paid, the others open without commission, so the writer sees settled rows.
constexpr int ReceivedRows = 2;
constexpr double ReceivedEach = 150;

void settleFirstRows(const std::vector<qlonglong>& numbers)
{
    QStringList list;
    for (qlonglong n : numbers)
        list << QString::number(n);
    exec(QStringLiteral("UPDATE PARCELAS SET DP1 = CASE WHEN NUMERO <= %2 THEN '2025-04-15 00:00:00' END,"
                        " VP1 = CASE WHEN NUMERO <= %2 THEN %3 ELSE 0 END,"
                        " VV1 = CASE WHEN NUMERO <= %2 THEN %3 ELSE 0 END,"
                        " DR1 = CASE WHEN NUMERO = 1 THEN '2025-04-20 00:00:00' END WHERE PROPOSTA IN (%1)")
             .arg(list.join(u','))
             .arg(ReceivedRows)
             .arg(ReceivedEach)
             .toUtf8()
             .constData());
}

// Whether document n, of count instalments, was updated in place: only that
// writer spreads the commission still open over the instalments not received
// (the full rewrite spreads the whole commission over all of them).
bool updatedInPlace(qlonglong n, int count)
{
    sqlite3_stmt* q = prepare("SELECT VV1 FROM PARCELAS WHERE PROPOSTA = ?1 AND NUMERO = 3");
    sqlite3_bind_int64(q, 1, n);
    const double stored = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_double(q, 0) : -1;
    sqlite3_finalize(q);
    const double open = (TypedCommission - ReceivedRows * ReceivedEach) / (count - ReceivedRows);
    return std::abs(stored - open) < 0.005;
}

// Whether document n's instalment 1 carries the typed commission spread over count.
bool spreadOver(qlonglong n, int count)
{
    sqlite3_stmt* q = prepare("SELECT VV1 FROM PARCELAS WHERE PROPOSTA = ?1 AND NUMERO = 1");
    sqlite3_bind_int64(q, 1, n);
    const double stored = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_double(q, 0) : -1;
    sqlite3_finalize(q);
    return std::abs(stored - TypedCommission / count) < 0.005;
}

// A stored car policy with twelve rows shown, the panel typed and the step
// clicked, the series computed for another document first: the count changed
// (the full rewrite), or the same count with settled rows (the update in
// place).
void finishStored(benchmark::State& state, bool sameCount)
{
    const std::vector<qlonglong> numbers = sameCount ? settledPolicies().forUs : openPolicies().forUs;
    if (sameCount)
        settleFirstRows(numbers);
    std::map<qlonglong, int> counts;
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qlonglong n = numbers[size_t(i++) % numbers.size()];
        // A changed count, as the header save stores it after the show.
        const int loaded =
            int(fixture().number(QStringLiteral("SELECT coalesce(PARCELAS, 0) FROM DOCUMENTOS WHERE PROPOSTA = %1")
                                     .arg(n)
                                     .toUtf8()
                                     .constData()));
        counts[n] = loaded;
        holdPanelHeader(n, sameCount ? loaded : loaded == 6 ? 5 : 6);
        showNumber(n);
        documents::Form14& form = documentWindow();
        form.values().LoadedInstalmentCount = loaded;
        fillPanel(0);
        setCheck5();
        form.values().Instalments.SeriesDocumentNumber = 0;
        state.ResumeTiming();
        click("Command3D17");
    }
    if (!sameCount) {
        // The full rewrite spreads the whole commission over the new count.
        const long rewritten = long(std::count_if(counts.begin(), counts.end(), [](const auto& shown) {
            return spreadOver(shown.first, shown.second == 6 ? 5 : 6);
        }));
        if (rewritten < long(counts.size()))
            state.SkipWithError(("a document was not rewritten: " + fixture().dialogs.lastText).toStdString().c_str());
        return;
    }
    if (counts.empty())
        return;
    const long inPlace = long(std::count_if(
        counts.begin(), counts.end(), [](const auto& shown) { return updatedInPlace(shown.first, shown.second); }));
    state.counters["inPlace"] = double(inPlace) / double(counts.size());
    if (inPlace < long(counts.size()))
        state.SkipWithError("a document was not updated in place");
}

void rewrite_ours(benchmark::State& state) { finishStored(state, false); }
void update_ours(benchmark::State& state) { finishStored(state, true); }

// The document's first twelve rows found by its number, their settled
// amounts added up, and each rewritten by row id: what is still open spread
// over the instalments not settled, a received row keeping its commission and
// a paid one its pass-on.
void storedRaw(benchmark::State& state, const std::vector<qlonglong>& numbers)
{
    sqlite3_stmt* find =
        preparePlanned("instalments of a document",
                       "SELECT rowid, DP1, VP1, DR1, VR1 FROM PARCELAS WHERE PROPOSTA = ?1 ORDER BY rowid LIMIT 12");
    sqlite3_stmt* update = prepare(
        "UPDATE PARCELAS SET DV1 = ?2, VV1 = coalesce(?3, VV1), VR1 = coalesce(?4, VR1), P1 = '7', P2 = '8',"
        " P3 = '', P4 = '', P5 = '', R1 = coalesce(?5, R1), R2 = coalesce(?6, R2), R3 = coalesce(?7, R3),"
        " R4 = coalesce(?7, R4), R5 = coalesce(?7, R5), VALOR = 100 WHERE rowid = ?1");
    struct Row {
        sqlite3_int64 id;
        bool received, paid;
    };
    const auto bindOrKeep = [update](int at, bool keep, double value) {
        if (keep)
            sqlite3_bind_null(update, at);
        else
            sqlite3_bind_double(update, at, value);
    };
    long i = 0;
    for (auto _ : state) {
        const qlonglong n = numbers[size_t(i++) % numbers.size()];
        exec("BEGIN");
        sqlite3_bind_int64(find, 1, n);
        std::vector<Row> rows;
        double receivedSum = 0, paidSum = 0;
        int received = 0, paid = 0;
        while (sqlite3_step(find) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(find, 0), sqlite3_column_type(find, 1) != SQLITE_NULL,
                            sqlite3_column_type(find, 3) != SQLITE_NULL});
            receivedSum += rows.back().received ? sqlite3_column_double(find, 2) : 0;
            paidSum += rows.back().paid ? sqlite3_column_double(find, 4) : 0;
            received += rows.back().received;
            paid += rows.back().paid;
        }
        sqlite3_reset(find);
        const int count = int(rows.size());
        const double commission = (TypedCommission - receivedSum) / std::max(1, count - received);
        const double passOn = (TypedPassOn - paidSum) / std::max(1, count - paid);
        for (size_t k = 0; k < rows.size(); ++k) {
            sqlite3_bind_int64(update, 1, rows[k].id);
            bindText(update, 2, QDate(2025, 3, 10).addMonths(int(k)).toString(Qt::ISODate));
            bindOrKeep(3, rows[k].received, commission);
            bindOrKeep(4, rows[k].paid, passOn);
            bindOrKeep(5, rows[k].paid, passOn * 0.75);
            bindOrKeep(6, rows[k].paid, passOn * 0.25);
            bindOrKeep(7, rows[k].paid, 0);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        exec("COMMIT");
    }
    sqlite3_finalize(find);
    sqlite3_finalize(update);
}

void rewrite_raw(benchmark::State& state) { storedRaw(state, openPolicies().byHand); }
void update_raw(benchmark::State& state)
{
    settleFirstRows(settledPolicies().byHand);
    storedRaw(state, settledPolicies().byHand);
}

// =====================================================================================
// The instalment recalculation chain and the regeneration of missing rows
// =====================================================================================

// The boxes the chain reads, for a document of number n (shown or not),
// filled outside the time measured.
void chainBoxes(qlonglong n)
{
    click("Command3D1");
    const std::pair<const char*, const char*> boxes[] = {
        {"Text4", "311"},       {"Text20", "12"},      {"Combo7", "PARCELADA"},
        {"MaskEdBox5", "1200"}, {"MaskEdBox6", "10"},  {"MaskEdBox8", "01/02/2025"},
        {"MaskEdBox11", "120"}, {"MaskEdBox12", "10"}, {"MaskEdBox13", "0"},
        {"MaskEdBox14", "0"},   {"MaskEdBox15", "12"}, {"MaskEdBox16", "0"},
        {"MaskEdBox17", "0"},   {"MaskEdBox76", "0"},  {"MaskEdBox82", "0"},
        {"MaskEdBox18", "12"}};
    for (const auto& [name, text] : boxes)
        setBox(name, QString::fromLatin1(text));
    setBox("Text1", QString::number(n));
}

// A stored document's twelve rows reloaded and spread; a number no document
// holds stands for a document without rows: the panel opened and filled from
// the line of business.
void chainLoop(benchmark::State& state, const char* step, bool stored)
{
    window();
    const auto number = [stored](long i) {
        return stored ? fixture().sample(i).number : fixture().documents + 1000 + i;
    };
    recordPlans(step, [&] {
        chainBoxes(number(0));
        documentWindow().RecalculateInstalments();
    });
    long i = 0, loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chainBoxes(number(++i));
        state.ResumeTiming();
        documentWindow().RecalculateInstalments();
        loaded += documentWindow().values().Instalments.CurrentInstalmentNumber;
    }
    state.counters["instalmentNumber"] = double(loaded) / double(i);
}

void chainStored_ours(benchmark::State& state) { chainLoop(state, "chain stored", true); }
void chainNew_ours(benchmark::State& state) { chainLoop(state, "chain new", false); }

// The same reads by hand: the document's rows in table order, or, with none,
// the line's twelve percentages.
void chainLoopRaw(benchmark::State& state, bool stored)
{
    sqlite3_stmt* rows = preparePlanned(stored ? "chain stored" : "chain new",
                                        "SELECT * FROM PARCELAS WHERE PROPOSTA = ?1 ORDER BY rowid LIMIT 12");
    sqlite3_stmt* line = preparePlanned("chain line", "SELECT * FROM RAMOS WHERE CODIGO = 311 ORDER BY rowid LIMIT 1");
    long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(rows, 1, stored ? fixture().sample(++i).number : fixture().documents + 1000 + ++i);
        if (readAll(rows) == 0)
            readOne(line);
        sqlite3_reset(rows);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(line);
}

void chainStored_raw(benchmark::State& state) { chainLoopRaw(state, true); }
void chainNew_raw(benchmark::State& state) { chainLoopRaw(state, false); }

// Instalments 7 to 12 of one car policy taken away outside the time measured,
// then added again from the header.
void dropLastSix(qlonglong n)
{
    exec(QStringLiteral("DELETE FROM PARCELAS WHERE PROPOSTA = %1 AND NUMERO > 6").arg(n).toUtf8().constData());
}

// The header amounts the rows are worked out from; the generated documents
// leave some producers' values Null, which the routine refuses.
qlonglong regenerated()
{
    const qlonglong n = fixture().carsForUs.back();
    exec(QStringLiteral("UPDATE DOCUMENTOS SET VCOMISSAO = coalesce(VCOMISSAO, 0), VREPASSE = coalesce(VREPASSE, 0),"
                        " PREMIOBRUTO = coalesce(PREMIOBRUTO, 0), VREP1 = coalesce(VREP1, 0),"
                        " VREP2 = coalesce(VREP2, 0), VREP3 = coalesce(VREP3, 0), VREP4 = coalesce(VREP4, 0),"
                        " VREP5 = coalesce(VREP5, 0), PARCELAS = coalesce(PARCELAS, 12) WHERE PROPOSTA = %1")
             .arg(n)
             .toUtf8()
             .constData());
    return n;
}

void regenerate_ours(benchmark::State& state)
{
    window();
    const qlonglong n = regenerated();
    const auto ready = [n] {
        dropLastSix(n);
        showNumber(n);
    };
    recordPlans("regenerate", [&] {
        ready();
        documentWindow().RegenerateMissingInstalments();
    });
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        state.ResumeTiming();
        documentWindow().RegenerateMissingInstalments();
    }
    state.counters["rows"] = double(fixture().number(
        QStringLiteral("SELECT count(*) FROM PARCELAS WHERE PROPOSTA = %1").arg(n).toUtf8().constData()));
}

void regenerate_raw(benchmark::State& state)
{
    const qlonglong n = regenerated();
    sqlite3_stmt* header = prepare("SELECT * FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    sqlite3_stmt* find = preparePlanned("regenerate",
                                        "SELECT rowid FROM PARCELAS WHERE PROPOSTA = ?1 AND NUMERO = ?2"
                                        " ORDER BY rowid LIMIT 1");
    sqlite3_stmt* insert = prepare(
        "INSERT INTO PARCELAS (FILIAL, PROPOSTA, NUMERO, DV1, DP1, DR1, VV1, VP1, VR1,"
        " P1, P2, P3, P4, P5, R1, R2, R3, R4, R5, VALOR)"
        " VALUES (1, ?1, ?2, 0, 0, 0, 1, 1, 1, '1', NULL, NULL, NULL, NULL,"
        " 1, 0, 0, 0, 0, 100)");
    for (auto _ : state) {
        state.PauseTiming();
        dropLastSix(n);
        state.ResumeTiming();
        sqlite3_bind_int64(header, 1, n);
        readOne(header);
        std::vector<int> missing;
        for (int k = 1; k <= 12; ++k) {
            sqlite3_bind_int64(find, 1, n);
            sqlite3_bind_int(find, 2, k);
            if (!readOne(find))
                missing.push_back(k);
        }
        exec("BEGIN IMMEDIATE");
        for (int k : missing) {
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_int(insert, 2, k);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
    }
    for (sqlite3_stmt* q : {header, find, insert})
        sqlite3_finalize(q);
}

}  // namespace vorna::document_bench
