#pragma once
// Working days on one document window: random documents and random sequences
// of the routines that write their instalment rows, the schedule's invariants
// checked after every step (ScheduleInvariants.cpp), the steps played by
// RoutineSequenceSteps.cpp.
#include "DocumentEntryFixture.h"

#include <QDate>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace vorna::test {

// What a document's rows or header add up to, and the count they were written for.
struct Books {
    int count = 0;
    double commission = 0, passOn = 0;
    std::array<double, 5> producers{};
};

// A document of the sequence, as the test knows it.
struct SequenceDocument {
    int number = 0;
    QString policy;  // APOLICE
    QString form;    // the payment form it is shown with
    QDate start;     // VIGENCIAINICIAL
    Books header;    // what its stored header holds
    bool endorsement = false;
    // Set once its rows were stored (by a routine or by the test): the count
    // they were written for; they add up to the header as stored.
    std::optional<Books> books;
    // Its header saved since they were: they add up to it once a finish
    // writes them again.
    bool headerAhead = false;
    // They were written settling the pass-on in advance, which never pays
    // back: a producer paid above its amount keeps what it was paid.
    bool settledInAdvance = false;
    bool gone = false;  // archived or deleted
};

// One PARCELAS row as stored; dates as "dd/MM/yyyy", empty when Null.
struct RowState {
    int document = 0, number = 0;
    QString DV1, DP1, DR1;
    double VV1 = 0, VP1 = 0, VR1 = 0;
    std::array<double, 5> R{};
    bool operator==(const RowState&) const = default;
};
using RowSnapshot = std::map<long long, RowState>;  // by row id

// Each document's header, archive row and instalment rows as stored, by number.
using DocumentStates = std::map<int, QString>;

// What a step may have changed, for the invariants to tell from what it must
// not, and what a step done must have stored. A step that names no target
// and adds nothing stores nothing at all, as a refused one.
struct StepChange {
    StepChange(int target = 0) : target(target) {}
    int target = 0;             // the document the step may change
    bool refused = false;       // a box refused the write: nothing stored
    bool removed = false;       // the target archived or deleted with its rows
    bool archived = false;      // the target's archive row stored
    std::vector<int> added;     // documents the step created
    std::vector<int> withRows;  // documents whose rows the step stored
    QString renewedPolicy;      // the target and its policy's endorsements all marked renewed
    std::vector<int> marked;    // the endorsements the renewal may mark
};

class RoutineSequence : public DocumentEntryFixture {
protected:
    RoutineSequence();
    ~RoutineSequence() override;
    void SetUp() override;
    void TearDown() override;

    // Plays `steps` steps from `seed` on fresh documents; false, with the
    // seed and the steps printed, at the first broken invariant. A day
    // `pinned` as one that broke the books plays the steps there were then,
    // and so the day it pinned.
    bool play(unsigned seed, int steps, bool pinned = false);
    // The figures of the runs so far.
    long stepsPlayed = 0;
    long writesRefused = 0;

    // ---- the player (RoutineSequenceSteps.cpp) ----
    void startDay(unsigned seed);
    StepChange playOneStep();
    std::mt19937 random;
    bool pinnedDay = false;
    std::map<int, SequenceDocument> documents;
    std::optional<int> shown;         // the document the window shows
    bool advanceBoxWasEmpty = false;  // MaskEdBox59 empty when it was shown
    bool advanceTyped = false;
    bool generatorAnswer = false;
    std::vector<QString> boxesOfStep;      // texts of the boxes the step showed
    std::vector<QString> toldOfStep;       // of them, those that only tell (an OK button)
    DocumentStates statesBefore;           // the documents as the step found them
    std::map<std::string, long> outcomes;  // the routines by what came of them
    std::vector<std::string> log;          // the steps, for the reproducer
    int highestNumber = 0;                 // every number a document ever held

    // ---- the invariants (ScheduleInvariants.cpp) ----
    RowSnapshot snapshot();
    DocumentStates documentStates();
    // The amounts of a document's header as stored; none when it is gone.
    std::optional<Books> storedHeader(int document);
    // Each broken invariant, a line each.
    std::vector<std::string> brokenInvariants(const RowSnapshot& before, const RowSnapshot& after,
                                              const StepChange& change);

private:
    class AnsweringDialogs;
    std::unique_ptr<AnsweringDialogs> answering_;
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    double amount(double low, double high);
    int storeDocument(bool withRows);
    // Twelve rows adding up to the header, the first `received` received and
    // the first `paid` paid; stored by another workstation when `elsewhere`.
    void storeRows(SequenceDocument& d, int received, int paid, bool elsewhere);
    // Rows of the header, some of them received and some paid.
    void storeSomeRows(SequenceDocument& d, bool elsewhere);
    Books booksOfWindow();
    std::optional<int> anyDocument(bool withRowsOnly);
    StepChange finishStep();
    StepChange generatorStep();
    StepChange refusedSaveStep();
    StepChange savedAmountsStep();
    void showDocument(int number);
    StepChange renewalStep();
    StepChange archiveStep();
    StepChange deletionStep();
    // A routine's outcome counted and written in the log.
    void noteOutcome(const char* routine, const char* outcome);
};

}  // namespace vorna::test
