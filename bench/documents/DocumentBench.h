#pragma once
// What the document window's benches share: the copy of the large database
// both sides work on, the driving of the window, and the raw side's helpers.
#include "common/ProgramState.h"
#include "documents/Form14.h"
#include "platform/controls/Window.h"
#include "support/WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vorna::document_bench {

using bench::columnText;
using bench::readAll;
using bench::readOne;
using bench::readRow;

// A surname many clients hold, and the deletion password of the copy.
const char* const Surname = "FERREIRA";
const char* const DeletionPassword = "APAGA";

struct Document {
    qlonglong number = 0;
    QString policy, client;
};

struct Fixture {
    bench::QuietDialogs dialogs;
    QString path;        // the copy both sides work on
    QString quotations;  // an empty quotation database the window opens too
    sqlite3* raw = nullptr;
    qlonglong documents = 0;
    std::vector<Document> samples;                       // documents spread over the table
    std::vector<Document> policies;                      // policies among them
    std::vector<qlonglong> carsForUs, carsByHand;        // car policies with twelve instalments, to delete
    std::vector<qlonglong> archiveForUs, archiveByHand;  // the same kind, to archive
    std::vector<QString> clientNames;                    // whole client names
    std::set<qlonglong> handedOut;                       // every car policy a step has been given
    long peakBefore = 0, peakAfterShow = 0;

    Fixture();
    ~Fixture();

    qlonglong number(const char* sql) const;
    void pickSamples();
    // Car policies with twelve instalment rows that also meet condition (on
    // DOCUMENTOS d), taken in order ("ASC" or "DESC") of number, none of them
    // given to a step before.
    std::vector<qlonglong> unusedCarPolicies(const char* condition, const char* order, size_t wanted);

    // Numbers spread over the whole table, the same sequence for both sides.
    qlonglong spread(long i) const { return 1 + qlonglong((i * 7919L) % documents); }
    const Document& sample(long i) const { return samples[size_t(i) % samples.size()]; }
    const Document& policy(long i) const { return policies[size_t(i) % policies.size()]; }
};

// The fixture of the run, set up by main before any bench.
extern Fixture* theFixture;
Fixture& fixture();

// ---- driving the window ---------------------------------------------------------------

ui::Window& window();
documents::Form14& documentWindow();

template <class T>
T* control(const char* name)
{
    return bench::control<T>(window(), name);
}
QLineEdit* box(const char* name);
QWidget* widget(const char* name);
void click(const char* button);
void setBox(const char* name, const QString& text);
bool activeOrSkipped(benchmark::State& state);
// "Limpar", outside the time measured.
void clearWindow(benchmark::State& state);
// A document shown by "Consultar" with its number.
void showNumber(qlonglong number);
// A complete header of a new car policy, typed outside the time measured.
void fillHeader(long i);

// ---- the statements each window step runs, with SQLite's plan for them ---------------

extern std::map<std::string, std::set<QString>> plans;  // step -> plans of the window's statements

// Runs one step once outside the measure, recording its statements' plans.
template <class F>
void recordPlans(const char* step, F run)
{
    if (plans.count(step))
        return;
    std::set<QString>& found = plans[step];
    for (const auto& [plan, sql] : bench::plansOf(state().MainDatabase.handle(), run)) {
        // Writes and transaction statements have no read to judge.
        if (sql.startsWith(QLatin1String("SELECT")))
            found.insert(plan + QStringLiteral(" <- ") + sql.mid(sql.indexOf(QLatin1String(" FROM ")) + 1, 110));
    }
}

// ---- the raw side ------------------------------------------------------------------------

extern std::map<std::string, QString> rawPlans;  // step -> plan of the main statement by hand

sqlite3_stmt* prepare(const char* sql);
sqlite3_stmt* preparePlanned(const char* step, const char* sql);
void exec(const char* sql);
void bindText(sqlite3_stmt* q, int at, const QString& text);
// The pattern the window's criteria gives VORNA_LIKE for a piece typed.
QString containsPattern(const QString& piece);
// The column of q named name; -1 when none.
int columnOf(sqlite3_stmt* q, const char* name);

// A piece of a policy number as a user types it: the digits after the insurer
// and line, which a few policies share.
QString policyPiece();

// ---- the benches, each beside its by-hand twin --------------------------------------------

// ShowAndSearch.cpp
void open_ours(benchmark::State& state);
void open_raw(benchmark::State& state);
void show_ours(benchmark::State& state);
void show_raw(benchmark::State& state);
void duplicate_ours(benchmark::State& state);
void duplicate_raw(benchmark::State& state);
void prefill_ours(benchmark::State& state);
void prefill_raw(benchmark::State& state);
void finder_ours(benchmark::State& state);
void finder_raw(benchmark::State& state);
void clientSearch_ours(benchmark::State& state);
void clientSearch_raw(benchmark::State& state);
void lineLeave_ours(benchmark::State& state);
void lineLeave_raw(benchmark::State& state);
void insurerLeave_ours(benchmark::State& state);
void insurerLeave_raw(benchmark::State& state);
void producerLeave_ours(benchmark::State& state);
void producerLeave_raw(benchmark::State& state);
void nameListing_ours(benchmark::State& state);
void nameListing_raw(benchmark::State& state);
void policySearch_ours(benchmark::State& state);
void policySearch_raw(benchmark::State& state);
void anyTypeSearch_ours(benchmark::State& state);
void anyTypeSearch_raw(benchmark::State& state);
void next_ours(benchmark::State& state);
void next_raw(benchmark::State& state);
void clear_ours(benchmark::State& state);
void import_ours(benchmark::State& state);
void import_raw(benchmark::State& state);

// Lifecycle.cpp
void save_ours(benchmark::State& state);
void save_raw(benchmark::State& state);
void delete_ours(benchmark::State& state);
void delete_raw(benchmark::State& state);
void archive_ours(benchmark::State& state);
void archive_raw(benchmark::State& state);
void copyItems_ours(benchmark::State& state);
void copyItems_raw(benchmark::State& state);
void endorsements_ours(benchmark::State& state);
void endorsements_raw(benchmark::State& state);
void renewal_ours(benchmark::State& state);
void renewal_raw(benchmark::State& state);

// InstalmentWriters.cpp
void finishNew_ours(benchmark::State& state);
void finishNew_raw(benchmark::State& state);
void rewrite_ours(benchmark::State& state);
void rewrite_raw(benchmark::State& state);
void update_ours(benchmark::State& state);
void update_raw(benchmark::State& state);
void chainStored_ours(benchmark::State& state);
void chainStored_raw(benchmark::State& state);
void chainNew_ours(benchmark::State& state);
void chainNew_raw(benchmark::State& state);
void regenerate_ours(benchmark::State& state);
void regenerate_raw(benchmark::State& state);

}  // namespace vorna::document_bench
