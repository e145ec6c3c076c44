// The participant window and the event window over the large database
// (100,000 participants, 300,000 documents, 500,000 events), driven as a user
// drives them: each grid search, list search and look-up, finds plus the cells
// or lines written, beside the same rows read with SQLite's C API. Goal: each
// under 50 ms. The statements that scan a whole table are printed at the end.
#include "common/ProgramState.h"
#include "common/WindowRefs.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Window.h"
#include "platform/database/Database.h"
#include "platform/database/TextRules.h"
#include "platform/dialogs/Dialogs.h"
#include "support/BenchMain.h"
#include "support/LargeDatabase.h"
#include "support/Summary.h"
#include "support/WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QVariant>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vorna;

namespace {

using bench::activate;
using bench::click;
using bench::control;
using bench::readAll;
using bench::readOne;
using bench::readRow;
using bench::shown;

// A surname many participants hold, and a stipulant's name as a user types it.
const char* const Surname = "FERREIRA";
// The stipulant name is used as a fragment in both the window search and the raw LIKE.
const char* const Stipulant = "PLANALTO ENGENHARIA";

// A participant read from VIDASAU at startup. Its code, name, CPF and policy are what the look-ups
// type.
struct Sample {
    qlonglong code = 0;
    QString name, cpf, policy;
};

// Sets up the shared state before any benchmark runs: a quiet dialog service that counts boxes, a
// read-only raw connection, the highest codes of VIDASAU and PROCEDE, and up to 50 sampled
// participants with the holders among them.
struct Fixture {
    bench::QuietDialogs dialogs;
    sqlite3* raw = nullptr;
    int participants = 0;
    int events = 0;
    std::vector<Sample> samples;     // participants spread over the table
    std::vector<qlonglong> holders;  // the holders among them

    Fixture()
    {
        const QString path = bench::largeDatabase();
        // The dialog service is installed before any window can show a box, so boxes are counted
        // and nothing blocks a run.
        dlg::setDialogService(&dialogs);
        raw = bench::openAsBenchUser(path, SQLITE_OPEN_READONLY);
        // The highest codes, not row counts, bound the spread walk. Every code is in range, but a
        // gap means no row, which is why the "shown" counters are fractions.
        participants = maxCode("VIDASAU");
        events = maxCode("PROCEDE");
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(raw, "SELECT CODIGO, NOME, CPF, APOLICE, SITUACAO FROM VIDASAU WHERE CODIGO = ?", -1, &q,
                           nullptr);
        // The loop stops at 50 samples or 1,000 probes. It keeps only rows whose CPF column is
        // text, so every sample has a CPF to type.
        for (long i = 0; samples.size() < 50 && i < 1000; ++i) {
            sqlite3_bind_int64(q, 1, spread(i, participants));
            if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_type(q, 2) == SQLITE_TEXT) {
                samples.push_back({sqlite3_column_int64(q, 0), text(q, 1), text(q, 2), text(q, 3)});
                if (text(q, 4) == QLatin1String("Titular"))
                    holders.push_back(samples.back().code);
            }
            sqlite3_reset(q);
        }
        sqlite3_finalize(q);
        // holder() takes its index modulo holders.size(), so the fixture refuses to start with no
        // holder. Holders are drawn from samples, so samples is never empty either.
        if (holders.empty())
            throw std::runtime_error("no holder with a CPF");
    }
    // Windows are destroyed and program state reset before the dialog service is removed and the
    // raw handle closed.
    ~Fixture()
    {
        ui::destroyAllWindows();
        state().reset();
        dlg::setDialogService(nullptr);
        sqlite3_close(raw);
    }

    int maxCode(const char* table) const
    {
        sqlite3_stmt* q = nullptr;
        const std::string sql = std::string("SELECT MAX(CODIGO) FROM ") + table;
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &q, nullptr);
        // MAX over an empty table yields NULL, and sqlite3_column_int reads that as 0.
        const int n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
        sqlite3_finalize(q);
        return n;
    }
    static QString text(sqlite3_stmt* q, int c) { return bench::columnText(q, c); }
    // Codes spread over a whole table, the same sequence for both sides.
    static int spread(long i, int count) { return 1 + int((i * 7919L) % count); }
    // Both accessors wrap around, so any count of iterations reuses the samples in order.
    const Sample& sample(long i) const { return samples[size_t(i) % samples.size()]; }
    qlonglong holder(long i) const { return holders[size_t(i) % holders.size()]; }
};

// Passed by reference to runWithFixture in main, the only code here that can set it; fixture()
// dereferences it without a check.
Fixture* theFixture = nullptr;
Fixture& fixture() { return *theFixture; }

// ---- driving a window --------------------------------------------------------------

ui::Window& participantWindow() { return shown(windows::Form5()); }
ui::Window& eventWindow() { return shown(windows::Form7()); }

// The box-leaving look-ups only fire their handlers in an active window, so a window that cannot
// be activated skips the benchmark with a message.
bool activeOrSkipped(benchmark::State& state, ui::Window& w)
{
    if (activate(w))
        return true;
    state.SkipWithError("the window is not active");
    return false;
}

// Leaving a box as Tab does it, for its LostFocus.
void leave(QLineEdit* box, QWidget* next)
{
    // Focus is set on the box and then moved on, both with the Tab reason, so the box loses focus
    // the way Tab makes it.
    box->setFocus(Qt::TabFocusReason);
    next->setFocus(Qt::TabFocusReason);
}

void pickFirstLine(ui::ListBox* list)
{
    // A click at the centre of the first line's rectangle; processEvents lets the click's handlers
    // finish before the caller reads any result.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// "Limpar", outside the time measured.
void clearWindow(benchmark::State& state, ui::Window& w, std::initializer_list<const char*> lists)
{
    // The Command3D2 button is clicked and the named lists emptied while the clock is paused.
    state.PauseTiming();
    click(control<QAbstractButton>(w, "Command3D2"));
    for (const char* list : lists)
        control<ui::ListBox>(w, list)->Clear();
    state.ResumeTiming();
}

// A search as the user runs it: the window cleared (with lists), the text typed,
// outside the time measured; the button clicked, inside it.
template <class Type>
void searchLoop(benchmark::State& state, ui::Window& w, std::initializer_list<const char*> lists, Type type,
                QAbstractButton* button)
{
    // Only the click on the search button is timed; clearing and typing happen while timing is
    // paused.
    for (auto _ : state) {
        clearWindow(state, w, lists);
        state.PauseTiming();
        type();
        state.ResumeTiming();
        click(button);
    }
}

// ---- the raw side ------------------------------------------------------------------

sqlite3_stmt* prepare(const char* sql)
{
    // A statement that fails to prepare throws with SQLite's message, so a wrong query stops the
    // run instead of timing nothing.
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(fixture().raw, sql, -1, &q, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(fixture().raw));
    return q;
}

void bindText(sqlite3_stmt* q, int at, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(q, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// "FERREIRA" becomes "%FERREIRA%".
QString containing(const QString& piece) { return u'%' + piece + u'%'; }

// Every row of sql holding piece in ?1, read at each iteration; counted as counter.
void readAllLoop(benchmark::State& state, const char* sql, const QString& piece, const char* counter)
{
    // The pattern is bound once; each iteration reads every row again. found keeps the row count
    // of the last run.
    sqlite3_stmt* q = prepare(sql);
    bindText(q, 1, containing(piece));
    long found = 0;
    for (auto _ : state)
        found = readAll(q);
    sqlite3_finalize(q);
    state.counters[counter] = double(found);
}

// ---- the statements each window step runs, with SQLite's plan for them -------------

std::map<std::string, std::set<QString>> scans;  // step -> statements that scan a table

// Runs one step once outside the measure, recording its statements' plans.
template <class F>
void recordPlans(const char* step, F run)
{
    // Only a step's first call records plans; later calls skip straight to the timed loop.
    if (scans.count(step))
        return;
    // The step's entry is created before the run, so a step with no scanning statement still
    // counts as recorded.
    std::set<QString>& found = scans[step];
    // plansOf runs the step on the program's main database connection and returns each plan line
    // with its statement.
    for (const auto& [plan, sql] : bench::plansOf(state().MainDatabase.handle(), run)) {
        // A rowid range over the whole table, filtered row by row, is a scan
        // too; so is an index read whole and sorted again.
        if (plan.contains(QLatin1String("SCAN")) || plan.contains(QLatin1String("TEMP B-TREE")) ||
            plan.contains(QLatin1String("PRIMARY KEY (rowid>? AND rowid<?)")))
            found.insert(plan + QStringLiteral(" <- ") + sql.left(60) + QStringLiteral("... WHERE") +
                         sql.mid(sql.indexOf(QLatin1String(" WHERE ")) + 6, 120));
    }
}

// =====================================================================================
// The participant window
// =====================================================================================

// "Consultar" with a piece of a name: the list of every participant holding it.
void participantNames_ours(benchmark::State& state)
{
    // Text1 is emptied so the search runs on the name in Text2. recordPlans runs the step once and
    // empties the list afterwards, so searchLoop starts from the same state.
    ui::Window& w = participantWindow();
    auto* list = control<ui::ListBox>(w, "List2");
    auto* consult = control<QAbstractButton>(w, "Command3D4");
    const auto type = [&] {
        control<QLineEdit>(w, "Text1")->clear();
        control<QLineEdit>(w, "Text2")->setText(QLatin1String(Surname));
    };
    recordPlans("participantNames", [&] {
        type();
        click(consult);
        list->Clear();
    });
    searchLoop(state, w, {"List2"}, type, consult);
    // lines holds the list's count after the last run.
    state.counters["lines"] = double(list->ListCount());
}

void participantNames_raw(benchmark::State& state)
{
    // The same LIKE the name search uses, over the whole VIDASAU table in rowid order.
    readAllLoop(state, "SELECT rowid, NOME FROM VIDASAU WHERE NOME LIKE ?1 ORDER BY rowid", Surname, "lines");
}

// "Consultar" with a code: the participant shown.
void participantByCode_ours(benchmark::State& state)
{
    // The name box in Text2 shows whether the code found a participant.
    ui::Window& w = participantWindow();
    auto* code = control<QLineEdit>(w, "Text1");
    auto* name = control<QLineEdit>(w, "Text2");
    auto* consult = control<QAbstractButton>(w, "Command3D4");
    long i = 0, shownRows = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        code->setText(QString::number(Fixture::spread(i++, fixture().participants)));
        state.ResumeTiming();
        click(consult);
        // shown ends as the fraction of codes that showed a participant, comparable with the raw
        // side's found rate.
        shownRows += name->text().isEmpty() ? 0 : 1;
    }
    state.counters["shown"] = double(shownRows) / double(i);
}

void participantByCode_raw(benchmark::State& state)
{
    // The same spread codes as the window's side, so both read the same rows.
    sqlite3_stmt* q = prepare("SELECT * FROM VIDASAU WHERE CODIGO = ?");
    long i = 0, found = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, Fixture::spread(i++, fixture().participants));
        found += readOne(q) ? 1 : 0;
    }
    sqlite3_finalize(q);
    state.counters["shown"] = double(found) / double(i);
}

// The holder search beside the holder's name: holders holding the piece.
void holderNames_ours(benchmark::State& state)
{
    // This list is filled by the Command3D21 search on Text36. recordPlans clicks Command3D2 first
    // so its run starts from an empty window.
    ui::Window& w = participantWindow();
    auto* list = control<ui::ListBox>(w, "List3");
    auto* search = control<QAbstractButton>(w, "Command3D21");
    const auto type = [&] { control<QLineEdit>(w, "Text36")->setText(QLatin1String(Surname)); };
    recordPlans("holderNames", [&] {
        click(control<QAbstractButton>(w, "Command3D2"));
        type();
        click(search);
    });
    searchLoop(state, w, {"List3"}, type, search);
    state.counters["lines"] = double(list->ListCount());
}

void holderNames_raw(benchmark::State& state)
{
    // The same filter with holders only, by SITUACAO = 'Titular'.
    readAllLoop(state, "SELECT CODIGO, NOME FROM VIDASAU WHERE NOME LIKE ?1 AND SITUACAO = 'Titular' ORDER BY rowid",
                Surname, "lines");
}

// The grid of the documents of a stipulant.
void stipulantGrid_ours(benchmark::State& state)
{
    // No list is cleared between runs; only Command3D2 clears the window before each search.
    ui::Window& w = participantWindow();
    auto* grid = control<ui::FlexGrid>(w, "MSFlexGrid1");
    auto* search = control<QAbstractButton>(w, "Command3D23");
    const auto type = [&] { control<QLineEdit>(w, "Text34")->setText(QLatin1String(Stipulant)); };
    recordPlans("stipulantGrid", [&] {
        click(control<QAbstractButton>(w, "Command3D2"));
        type();
        click(search);
    });
    searchLoop(state, w, {}, type, search);
    // The grid's row count after the last run.
    state.counters["rows"] = double(grid->Rows());
}

void stipulantGrid_raw(benchmark::State& state)
{
    // The grid holds 999 results; the window stops on the next one.
    readAllLoop(state,
                "SELECT NOMCLIENTE, PROPOSTA, APOLICE, VIGENCIAINICIAL FROM DOCUMENTOS "
                "WHERE NOMCLIENTE LIKE ?1 ORDER BY rowid LIMIT 1000",
                Stipulant, "rows");
}

// Leaving the holder's code box: the holder's fields copied in.
void holderByCode_ours(benchmark::State& state)
{
    // Focus is put in the code box before the text is set, so the timed move to Text6 is what
    // makes the box lose focus.
    ui::Window& w = participantWindow();
    if (!activeOrSkipped(state, w))
        return;
    auto* code = control<QLineEdit>(w, "Text44");
    auto* next = control<QLineEdit>(w, "Text6");
    long i = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        code->setFocus(Qt::TabFocusReason);
        code->setText(QString::number(fixture().holder(i++)));
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
    }
}

void holderByCode_raw(benchmark::State& state)
{
    // The same holders as the window's side, read one row at a time.
    sqlite3_stmt* q = prepare("SELECT * FROM VIDASAU WHERE CODIGO = ?");
    long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, fixture().holder(i++));
        readOne(q);
    }
    sqlite3_finalize(q);
}

// Leaving the policy box: the stipulant of the first document holding the number.
void policyLookup_ours(benchmark::State& state)
{
    // Text34 receives the stipulant the look-up finds, so a non-empty Text34 after leaving counts
    // as found.
    ui::Window& w = participantWindow();
    if (!activeOrSkipped(state, w))
        return;
    auto* policy = control<QLineEdit>(w, "Text42");
    auto* stipulant = control<QLineEdit>(w, "Text34");
    auto* next = control<QLineEdit>(w, "Text6");
    recordPlans("policyLookup", [&] {
        policy->setText(fixture().sample(0).policy);
        leave(policy, next);
    });
    long i = 0, found = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        policy->setFocus(Qt::TabFocusReason);
        policy->setText(fixture().sample(i++).policy);
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
        found += stipulant->text().isEmpty() ? 0 : 1;
    }
    state.counters["found"] = double(found) / double(i);
}

void policyLookup_raw(benchmark::State& state)
{
    // The first document, in rowid order, whose APOLICE holds the policy number.
    sqlite3_stmt* q = prepare("SELECT NOMCLIENTE FROM DOCUMENTOS WHERE APOLICE LIKE ?1 ORDER BY rowid LIMIT 1");
    long i = 0, found = 0;
    for (auto _ : state) {
        bindText(q, 1, containing(fixture().sample(i++).policy));
        found += readOne(q) ? 1 : 0;
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

// Leaving the CPF box with a number another participant holds: its box, and
// the window emptied.
void cpfCheck_ours(benchmark::State& state)
{
    // A CPF another participant holds makes the window show a box, so the boxes counted by the
    // quiet dialogs during the loop measure how often the check fired.
    ui::Window& w = participantWindow();
    if (!activeOrSkipped(state, w))
        return;
    auto* cpf = control<QLineEdit>(w, "Text17");
    auto* next = control<QLineEdit>(w, "Text6");
    recordPlans("cpfCheck", [&] {
        cpf->setText(fixture().sample(0).cpf);
        leave(cpf, next);
    });
    const int before = fixture().dialogs.boxes;
    long i = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        cpf->setFocus(Qt::TabFocusReason);
        cpf->setText(fixture().sample(i++).cpf);
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
    }
    // Boxes shown during the loop divided by iterations. Boxes shown while recording plans are
    // left out by reading the count after recordPlans.
    state.counters["found"] = double(fixture().dialogs.boxes - before) / double(i);
}

void cpfCheck_raw(benchmark::State& state)
{
    // Each sampled CPF comes from VIDASAU, so every look-up has at least the sample's own row to
    // find. Preparing with this collation throws if the raw connection does not have it.
    sqlite3_stmt* q = prepare("SELECT * FROM VIDASAU WHERE CPF = ?1 COLLATE VORNA_NOCASE_2 ORDER BY rowid LIMIT 1");
    long i = 0, found = 0;
    for (auto _ : state) {
        bindText(q, 1, fixture().sample(i++).cpf);
        found += readOne(q) ? 1 : 0;
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

// =====================================================================================
// The event window
// =====================================================================================

// The grid's columns; it holds 1,999 results and the window stops on the next one.
const char* const EventGridQuery =
    "SELECT NOME, CODIGO, APOLICE, DTEVENTO, TIPEVENTO, EVENTO FROM PROCEDE "
    "WHERE NOME LIKE ?1 ORDER BY rowid LIMIT 2000";

// "Consultar": the grid of the events of a participant, by the whole name.
void eventsOfName_ours(benchmark::State& state)
{
    // A grid only counts its rows when it is visible, so a name that found nothing adds 0.
    ui::Window& w = eventWindow();
    auto* grid = control<ui::FlexGrid>(w, "MSFlexGrid1");
    auto* consult = control<QAbstractButton>(w, "Command3D4");
    auto* name = control<QLineEdit>(w, "Text2");
    recordPlans("eventsOfName", [&] {
        name->setText(fixture().sample(0).name);
        click(consult);
    });
    long i = 0, rows = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        name->setText(fixture().sample(i++).name);
        state.ResumeTiming();
        click(consult);
        rows += grid->isVisible() ? grid->Rows() : 0;
    }
    // rows is summed over all runs and divided by iterations, giving the average grid size per
    // name.
    state.counters["rows"] = double(rows) / double(i);
}

void eventsOfName_raw(benchmark::State& state)
{
    // Each iteration binds the next sample's whole name between % signs.
    sqlite3_stmt* q = prepare(EventGridQuery);
    long i = 0, rows = 0;
    for (auto _ : state) {
        bindText(q, 1, containing(fixture().sample(i++).name));
        rows += readAll(q);
    }
    sqlite3_finalize(q);
    state.counters["rows"] = double(rows) / double(i);
}

// "Consultar" with a surname: the grid fills its 1,999 rows.
void eventsOfSurname_ours(benchmark::State& state)
{
    ui::Window& w = eventWindow();
    auto* grid = control<ui::FlexGrid>(w, "MSFlexGrid1");
    auto* consult = control<QAbstractButton>(w, "Command3D4");
    searchLoop(
        state, w, {}, [&] { control<QLineEdit>(w, "Text2")->setText(QLatin1String(Surname)); }, consult);
    // The surname is the same each run, so the last run's row count stands for all.
    state.counters["rows"] = double(grid->Rows());
}

void eventsOfSurname_raw(benchmark::State& state) { readAllLoop(state, EventGridQuery, Surname, "rows"); }

// The participant search beside the name box: the list of participants.
void eventParticipants_ours(benchmark::State& state)
{
    ui::Window& w = eventWindow();
    auto* list = control<ui::ListBox>(w, "List3");
    auto* search = control<QAbstractButton>(w, "Command3D21");
    searchLoop(
        state, w, {"List3"}, [&] { control<QLineEdit>(w, "Text2")->setText(QLatin1String(Surname)); }, search);
    state.counters["lines"] = double(list->ListCount());
}

// The list search runs the same name LIKE as the participant window's, so the same raw statement
// and "lines" counter serve both.
void eventParticipants_raw(benchmark::State& state) { participantNames_raw(state); }

// The pick of a participant in that list: its fields, and the operator and
// plan of the first document holding its policy number.
void eventPick_ours(benchmark::State& state)
{
    // Building the list is paused; only the click on its first line is timed. found counts runs
    // after which the plan box Text10 holds text.
    ui::Window& w = eventWindow();
    auto* list = control<ui::ListBox>(w, "List3");
    auto* search = control<QAbstractButton>(w, "Command3D21");
    auto* name = control<QLineEdit>(w, "Text2");
    auto* plan = control<QLineEdit>(w, "Text10");
    const auto listName = [&](long i) {
        click(control<QAbstractButton>(w, "Command3D2"));
        list->Clear();
        name->setText(fixture().sample(i).name);
        click(search);
    };
    recordPlans("eventPick", [&] {
        listName(0);
        pickFirstLine(list);
    });
    long i = 0, found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        listName(i++);
        const bool listed = list->ListCount() > 0;
        state.ResumeTiming();
        // A name that listed nobody times nothing but still counts as an iteration.
        if (listed)
            pickFirstLine(list);
        found += plan->text().isEmpty() ? 0 : 1;
    }
    state.counters["found"] = double(found) / double(i);
}

void eventPick_raw(benchmark::State& state)
{
    // Both statements are prepared once, then bound per sample: the participant by code, then its
    // document by policy.
    sqlite3_stmt* participant = prepare("SELECT * FROM VIDASAU WHERE CODIGO = ?");
    sqlite3_stmt* document = prepare("SELECT * FROM DOCUMENTOS WHERE APOLICE LIKE ?1 ORDER BY rowid LIMIT 1");
    long i = 0, found = 0;
    for (auto _ : state) {
        const Sample& s = fixture().sample(i++);
        sqlite3_bind_int64(participant, 1, s.code);
        readOne(participant);
        bindText(document, 1, containing(s.policy));
        found += readOne(document) ? 1 : 0;
    }
    sqlite3_finalize(document);
    sqlite3_finalize(participant);
    state.counters["found"] = double(found) / double(i);
}

// Leaving the code box: the event shown, with its participant.
void eventByCode_ours(benchmark::State& state)
{
    // Leaving Text1 for Text4 shows the event; Text2 then holds the participant's name, so a
    // non-empty Text2 counts as shown.
    ui::Window& w = eventWindow();
    if (!activeOrSkipped(state, w))
        return;
    auto* code = control<QLineEdit>(w, "Text1");
    auto* next = control<QLineEdit>(w, "Text4");
    auto* name = control<QLineEdit>(w, "Text2");
    recordPlans("eventByCode", [&] {
        code->setText(QStringLiteral("1"));
        leave(code, next);
    });
    long i = 0, shownRows = 0;
    for (auto _ : state) {
        clearWindow(state, w, {});
        state.PauseTiming();
        code->setFocus(Qt::TabFocusReason);
        code->setText(QString::number(Fixture::spread(i++, fixture().events)));
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
        shownRows += name->text().isEmpty() ? 0 : 1;
    }
    state.counters["shown"] = double(shownRows) / double(i);
}

void eventByCode_raw(benchmark::State& state)
{
    // The event and its participant are read by code, as the window does on leaving the code box.
    sqlite3_stmt* event = prepare("SELECT * FROM PROCEDE WHERE CODIGO = ?");
    sqlite3_stmt* participant = prepare("SELECT * FROM VIDASAU WHERE CODIGO = ?");
    long i = 0, found = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(event, 1, Fixture::spread(i++, fixture().events));
        if (sqlite3_step(event) == SQLITE_ROW) {
            ++found;
            // The event row is copied before its participant is read. The third column of
            // PROCEDE's row is bound as the participant's code before the event statement is
            // reset, since column values are only valid until then.
            std::vector<QVariant> row = readRow(event);
            sqlite3_bind_int64(participant, 1, sqlite3_column_int64(event, 2));
            benchmark::DoNotOptimize(row);
            readOne(participant);
        }
        sqlite3_reset(event);
    }
    sqlite3_finalize(participant);
    sqlite3_finalize(event);
    state.counters["shown"] = double(found) / double(i);
}

// ---- the summary -------------------------------------------------------------------

const char* const Steps[] = {"participantNames", "participantByCode", "holderNames", "stipulantGrid",
                             "holderByCode",     "policyLookup",      "cpfCheck",    "eventsOfName",
                             "eventsOfSurname",  "eventParticipants", "eventPick",   "eventByCode"};

// The step names match the benchmark names without _ours and _raw, so each summary line pairs the
// two sides.
void printSummary(const bench::Medians& medians)
{
    // Each step on its line by the name it is measured under; the goal is the same for all.
    std::vector<bench::Step> steps;
    for (const char* step : Steps)
        steps.push_back({step, step, 50});
    // After the steps, each recorded scan is printed with its step, then the boxes the quiet
    // dialogs counted.
    bench::printSteps(medians, steps, 18, "goal 50 ms", false);
    for (const auto& [step, plans] : scans)
        for (const QString& plan : plans)
            std::printf("scan in %s: %s\n", step.c_str(), plan.toUtf8().constData());
    bench::printBoxesShown(fixture().dialogs);
}

}  // namespace

// The look-ups that leave a box first in each window: they need it active.
BENCHMARK(holderByCode_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
// Each benchmark has fixed iterations and three repetitions; the single-row raw look-ups run 200
// iterations.
BENCHMARK(holderByCode_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(cpfCheck_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(cpfCheck_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(policyLookup_ours)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(policyLookup_raw)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(participantNames_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(participantNames_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(participantByCode_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(participantByCode_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(holderNames_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(holderNames_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(stipulantGrid_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(stipulantGrid_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventByCode_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(eventByCode_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(eventsOfName_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventsOfName_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventsOfSurname_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventsOfSurname_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventParticipants_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventParticipants_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(eventPick_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(eventPick_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

int main(int argc, char** argv)
{
    // ready runs once the fixture exists and adds the table sizes to the benchmark's context.
    const auto ready = [](Fixture& fixture) {
        benchmark::AddCustomContext("participants", std::to_string(fixture.participants));
        benchmark::AddCustomContext("events", std::to_string(fixture.events));
    };
    // runWithFixture gets the fixture pointer to fill, the ready callback and printSummary.
    return bench::runWithFixture<Fixture>(argc, argv, theFixture, ready, printSummary);
}
